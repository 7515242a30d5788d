"""The characters' figures: low-poly port and office workers, male or female, each with the
clips "Idle" (breathing, 2 s), "Walk" (a stride, 0.8 s) and "Talk" (a nod and a gesturing hand,
1.6 s). Parts are rigid and named as the clips address them (Hips, Torso, Head, ArmL, ArmR,
LegL, LegR).

Passers-by wear one of several shared outfits. A named character wears a figure of its own,
dressed from the look its portrait is drawn from (tools/art/looks.json), so that the one the
player taps is the one the dialogue shows.

Writes content/models/npc_<outfit>.gltf and npc_<look>.gltf; run by place_characters.py."""
import json
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "maps"))
# The map tools' glTF writer.
from gltf import Document, Shapes, add_idle_and_walk, rgb, rot_x, rot_z  # noqa: E402

GENERATOR = "tools/world/figures.py"
LOOKS = Path(__file__).resolve().parents[1] / "art" / "looks.json"
SKINS = ["#e0b08a", "#c68e64", "#a8744e"]
SHOES = rgb("#2a2a2e")
BOOTS = rgb("#5a3b22")
STRIPE = rgb("#e9eef0")
VEST = rgb("#ff7a1a")
# The portraits draw hair, beards, glasses and the hijab in their black ink.
INK = rgb("#1b1512")
# A ship's officer's cap has a dark band under its crown.
CAP_BAND = rgb("#1f3a5f")
# The portraits show no legs: trousers (and the office women's long skirts) by map.
BOTTOMS = {"office": rgb("#2d2f35"), "dock": rgb("#23345a")}

# Boxes (size, centre) on the head, which is 0.24 wide, 0.26 tall and faces +z.
TOP = ((0.26, 0.08, 0.26), (0, 0.27, -0.01))
MOUSTACHE = ((0.12, 0.025, 0.02), (0, 0.085, 0.125))
HAIR = {
    "short": [TOP, ((0.26, 0.16, 0.05), (0, 0.18, -0.12))],
    "long": [TOP, ((0.26, 0.3, 0.05), (0, 0.1, -0.12))],
    "medium": [TOP, ((0.26, 0.24, 0.05), (0, 0.14, -0.12)),
               *[((0.02, 0.17, 0.2), (x, 0.165, -0.03)) for x in (0.13, -0.13)]],
    "straight": [TOP, ((0.26, 0.34, 0.05), (0, 0.08, -0.12)),
                 *[((0.02, 0.3, 0.16), (x, 0.1, -0.05)) for x in (0.13, -0.13)]],
    "bun": [((0.12, 0.1, 0.1), (0, 0.28, -0.16))],
    "fringe": [((0.26, 0.05, 0.03), (0, 0.225, 0.125))],
}
FACIAL_HAIR = {
    "moustache": [MOUSTACHE],
    "goatee": [MOUSTACHE, ((0.06, 0.05, 0.02), (0, 0.03, 0.125))],
    "full": [((0.25, 0.11, 0.2), (0, 0.045, 0.03))],
}
# A thin frame across the eyes and its temples: all of a pair of glasses that reads this small.
GLASSES = [((0.22, 0.015, 0.01), (0, 0.15, 0.15)),
           *[((0.01, 0.015, 0.12), (x, 0.15, 0.09)) for x in (0.125, -0.125)]]
# What the portraits draw in the clothing colour on the head: a bun's headband, a hijab's
# underscarf along the brow.
BANDS = {"headband": ((0.25, 0.03, 0.25), (0, 0.225, 0)),
         "underscarf": ((0.24, 0.03, 0.02), (0, 0.195, 0.125))}
# A hijab low over the brow (the passers-by's), or framing the face as the portraits draw it.
HIJABS = {
    "low": [((0.28, 0.2, 0.28), (0, 0.2, -0.01)), ((0.28, 0.12, 0.12), (0, 0.06, -0.09)),
            ((0.34, 0.1, 0.3), (0, -0.03, 0))],
    "framing": [((0.28, 0.07, 0.28), (0, 0.285, -0.01)), ((0.28, 0.32, 0.06), (0, 0.13, -0.13)),
                *[((0.03, 0.3, 0.24), (x, 0.13, -0.01)) for x in (0.135, -0.135)],
                ((0.28, 0.05, 0.03), (0, 0.235, 0.125)), ((0.34, 0.1, 0.3), (0, -0.03, 0))],
}
# The portrait style's heads: hair pieces, a hijab, a beanie, a band.
HEADS = {
    **{f"short{i}": {"hair": ["short"]} for i in range(1, 6)},
    **{name: {"hair": ["short"]} for name in ("flatTop", "pomp", "grayShort")},
    **{name: {"hair": []} for name in ("shaved1", "shaved2", "noHair1", "noHair2")},
    **{name: {"hair": ["medium"]} for name in ("medium1", "medium2")},
    **{name: {"hair": ["medium", "fringe"]} for name in ("mediumBangs3", "bangs2")},
    **{name: {"hair": ["straight"]} for name in ("mediumStraight", "long")},
    "bun": {"hair": ["short", "bun"], "band": "headband"},
    "grayBun": {"hair": ["short", "bun"]},
    "hijab": {"hair": [], "hijab": True, "band": "underscarf"},
    "hatBeanie": {"hair": ["short"], "hat": "beanie"},
}


class Outfit:
    """One figure's dress, colours as [r, g, b]. `hair` names pieces of HAIR; `hijab` is a
    (name in HIJABS, colour) or None; `hat` is None, "hardhat", "cap" or "beanie", in
    `hat_colour`, a cap with `visor` and, when given, `cap_band`; `band` is a (name in BANDS,
    colour) or None; `facial_hair` names an entry of FACIAL_HAIR."""

    def __init__(self, name, female, top, bottom, skin, hair_colour, hair, eyes, hijab=None,
                 hat=None, hat_colour=None, vest=False, band=None, visor=None, cap_band=None,
                 facial_hair=None, glasses=False):
        self.name, self.female, self.top, self.bottom, self.vest = name, female, top, bottom, vest
        self.skin, self.hair_colour, self.hair, self.eyes = skin, hair_colour, hair, eyes
        self.hijab, self.hat, self.hat_colour, self.band = hijab, hat, hat_colour, band
        self.visor, self.cap_band = visor or hat_colour, cap_band
        self.facial_hair, self.glasses = facial_hair, glasses


def shared(name, female, top, bottom, hair, headwear=None, vest=False, skin=0, head_colour=None):
    """A passer-by's outfit: `headwear` is None, "hijab", "hardhat", "cap" or "bun" (a woman's
    long hair put up); a man's hair is short."""
    default = {"hijab": "#2f8f8a", "hardhat": "#ffd21f", "cap": "#23345a"}.get(headwear)
    colour = rgb(head_colour or default) if default else None
    pieces = [] if headwear == "hijab" else ["long" if female else "short"]
    if headwear == "bun":
        pieces.append("bun")
    hijab = headwear == "hijab"
    return Outfit(name, female, rgb(top), rgb(bottom), rgb(SKINS[skin % len(SKINS)]), rgb(hair),
                  pieces, rgb(hair), hijab=("low", colour) if hijab else None,
                  hat=headwear if default and not hijab else None,
                  hat_colour=None if hijab else colour, vest=vest)


def load_looks():
    return json.loads(LOOKS.read_text())["portraits"]


def styled(what, table, value, look_name):
    """The entry of `table` for a part of the portrait style, found by its name with or
    without its variant number ("moustache4" is a "moustache")."""
    for key in (value, re.sub(r"\d+$", "", value)):
        if key in table:
            return table[key]
    raise SystemExit(f"{LOOKS}: {look_name} has the {what} \"{value}\", for which "
                     f"tools/world/figures.py has no figure part")


def from_look(look_name, look, female, kind):
    """The figure of the named character whose portrait is `look_name`, on a map of `kind`.
    What the portrait style draws in the clothing colour (the shirt, or the vest over it, a
    headband, a hijab's underscarf, a beanie) the figure draws in it too; grey hair is in the
    accent; hair, beard, glasses and hijab in the ink."""
    clothing = VEST if look.get("vest") else rgb(look["clothing"])
    head = styled("head", HEADS, look["head"], look_name)
    hat, hat_colour, cap_band = head.get("hat"), clothing, None
    if look.get("helmet"):
        hat, hat_colour = "hardhat", rgb(look["helmet"])
    elif look.get("cap"):
        hat, hat_colour, cap_band = "cap", rgb(look["cap"]), CAP_BAND
    facial_hair = None
    if look.get("facialHair"):
        styled("facial hair", FACIAL_HAIR, look["facialHair"], look_name)
        facial_hair = re.sub(r"\d+$", "", look["facialHair"])
    glasses = bool(look.get("accessories")) and styled(
        "accessory", {"glasses": True, "sunglasses": True}, look["accessories"], look_name)
    grey = look["head"].startswith("gray")
    return Outfit(look_name.removeprefix("portrait_"), female, clothing, BOTTOMS[kind],
                  rgb(look["skin"]), rgb(look["accent"]) if grey else INK, head["hair"], INK,
                  hijab=("framing", INK) if head.get("hijab") else None, hat=hat,
                  hat_colour=hat_colour if hat else None, vest=bool(look.get("vest")),
                  band=(head["band"], clothing) if "band" in head else None,
                  visor=INK if cap_band else None, cap_band=cap_band,
                  facial_hair=facial_hair, glasses=glasses)


def rot_xz(x_degrees, z_degrees):
    ax, az = math.radians(x_degrees) / 2, math.radians(z_degrees) / 2
    # z then x, enough for small gestures
    return [math.sin(ax) * math.cos(az), -math.sin(ax) * math.sin(az),
            math.cos(ax) * math.sin(az), math.cos(ax) * math.cos(az)]


def write_figure(path, o):
    doc = Document(GENERATOR)

    def part(name, translation, build, children=()):
        shapes = Shapes()
        build(shapes)
        return doc.node(name, translation, None, doc.shape_nodes(name, shapes) + list(children))

    def boxes(s, colour, pieces):
        for size, centre in pieces:
            s.box(colour, size, centre)

    def head(s):
        s.box(o.skin, (0.24, 0.26, 0.24), (0, 0.13, 0))
        s.box(o.eyes, (0.02, 0.05, 0.05), (0.06, 0.15, 0.121))
        s.box(o.eyes, (0.02, 0.05, 0.05), (-0.06, 0.15, 0.121))
        if o.hijab:
            boxes(s, o.hijab[1], HIJABS[o.hijab[0]])
        for piece in o.hair:
            boxes(s, o.hair_colour, HAIR[piece])
        if o.band:
            boxes(s, o.band[1], [BANDS[o.band[0]]])
        if o.facial_hair:
            boxes(s, INK, FACIAL_HAIR[o.facial_hair])
        if o.glasses:
            boxes(s, INK, GLASSES)
        if o.hat == "hardhat":
            s.box(o.hat_colour, (0.3, 0.1, 0.3), (0, 0.32, 0))
            s.box(o.hat_colour, (0.34, 0.02, 0.36), (0, 0.27, 0.02))
        elif o.hat == "cap":
            s.box(o.hat_colour, (0.28, 0.07, 0.28), (0, 0.31, 0))
            s.box(o.visor, (0.2, 0.02, 0.14), (0, 0.28, 0.18))
            if o.cap_band:
                s.box(o.cap_band, (0.285, 0.03, 0.285), (0, 0.275, 0))
        elif o.hat == "beanie":
            s.box(o.hat_colour, (0.27, 0.11, 0.27), (0, 0.275, -0.005))

    def torso(s):
        s.box(o.top, (0.46, 0.58, 0.25), (0, 0.27, 0))
        if o.vest:
            s.box(VEST, (0.47, 0.4, 0.26), (0, 0.25, 0))
            s.box(STRIPE, (0.48, 0.05, 0.27), (0, 0.18, 0))
            s.box(STRIPE, (0.48, 0.05, 0.27), (0, 0.36, 0))

    def arm(s):
        s.box(o.top, (0.12, 0.5, 0.13), (0, -0.23, 0))
        s.box(o.skin, (0.1, 0.1, 0.11), (0, -0.52, 0))

    def leg(s):
        s.box(o.bottom, (0.16, 0.8, 0.17), (0, -0.4, 0))
        s.box(BOOTS if o.vest else SHOES, (0.17, 0.1, 0.26), (0, -0.84, 0.04))

    def hips_cover(s):
        if o.female and not o.vest:
            s.box(o.bottom, (0.44, 0.5, 0.28), (0, -0.2, 0))

    head_n = part("Head", (0, 0.6, 0), head)
    arm_l = part("ArmL", (0.29, 0.5, 0), arm)
    arm_r = part("ArmR", (-0.29, 0.5, 0), arm)
    torso_n = part("Torso", (0, 0.02, 0), torso, [head_n, arm_l, arm_r])
    leg_l = part("LegL", (0.11, 0, 0), leg)
    leg_r = part("LegR", (-0.11, 0, 0), leg)
    hips = part("Hips", (0, 0.9, 0), hips_cover, [torso_n, leg_l, leg_r])
    root = doc.node("Figure", (0, 0, 0), None, [hips])
    index = {n["name"]: i for i, n in enumerate(doc.nodes)}

    add_idle_and_walk(doc, index, hold_head=True)
    talk = [0, 0.4, 0.8, 1.2, 1.6]
    doc.clip("Talk", talk, [
        (index["Hips"], "translation", [[0, 0.9, 0]] * 5),
        (index["Head"], "rotation", [rot_x(a) for a in (0, 8, 0, 6, 0)]),
        (index["ArmR"], "rotation", [rot_xz(-40, -10), rot_xz(-55, -20), rot_xz(-40, -10),
                                     rot_xz(-50, -25), rot_xz(-40, -10)]),
        (index["ArmL"], "rotation", [rot_z(5)] * 5),
        (index["Torso"], "rotation", [rot_x(a) for a in (0, 3, 0, 2, 0)]),
        (index["LegL"], "rotation", [rot_x(0)] * 5),
        (index["LegR"], "rotation", [rot_x(0)] * 5),
    ])
    doc.write(path, [root])


# The office wears shirts and blouses, the docks vests and hard hats. Passers-by of each map
# draw from its own males and females.
OUTFITS = [
    shared("office_m0", False, "#f4f6f8", "#23345a", "#2b211c"),
    shared("office_m1", False, "#9cc3e6", "#3b3f46", "#1b1512", skin=1),
    shared("office_m2", False, "#e8d9b5", "#5a4a3a", "#3a2a20", headwear="cap", skin=2,
           head_colour="#1f6fd1"),
    shared("office_m3", False, "#c9e4c5", "#2d2f35", "#161210", skin=1),
    shared("office_f0", True, "#f6efe4", "#23345a", "#2b211c", headwear="hijab"),
    shared("office_f1", True, "#f2c6d4", "#4a3b5c", "#3a2418", headwear="bun", skin=1),
    shared("office_f2", True, "#fff4c9", "#2e4f6b", "#1b1512", headwear="hijab", skin=2,
           head_colour="#b04a6a"),
    shared("office_f3", True, "#d6e9f5", "#3b3f46", "#2b211c", skin=1),
    shared("dock_m0", False, "#f4f6f8", "#23345a", "#2b211c", headwear="hardhat", vest=True),
    shared("dock_m1", False, "#3e6fa8", "#2d2f35", "#1b1512", headwear="hardhat", vest=True,
           skin=2, head_colour="#f2f2f2"),
    shared("dock_m2", False, "#5c6b4a", "#3b3f46", "#161210", headwear="cap", skin=1,
           head_colour="#ff7a1a"),
    shared("dock_m3", False, "#2e4f6b", "#23345a", "#3a2a20", headwear="hardhat", vest=True,
           skin=1, head_colour="#2fbf71"),
    shared("dock_f0", True, "#f6efe4", "#23345a", "#2b211c", headwear="hijab", vest=True),
    shared("dock_f1", True, "#3e6fa8", "#2d2f35", "#3a2418", headwear="hardhat", vest=True,
           skin=1),
    shared("dock_f2", True, "#e8d9b5", "#3b3f46", "#1b1512", headwear="hijab", vest=True,
           skin=2, head_colour="#23345a"),
    shared("dock_f3", True, "#9cc3e6", "#2e4f6b", "#2b211c", headwear="hardhat", vest=True,
           skin=1, head_colour="#f2f2f2"),
]


def outfits(map_kind, female):
    return [o for o in OUTFITS if o.name.startswith(map_kind + "_") and o.female == female]


def write_all(content):
    for o in OUTFITS:
        write_figure(content / "models" / f"npc_{o.name}.gltf", o)


def write_character(content, look_name, look, female, kind):
    """Writes the figure of the named character whose portrait is `look_name`; returns the
    model's name."""
    o = from_look(look_name, look, female, kind)
    write_figure(content / "models" / f"npc_{o.name}.gltf", o)
    return "npc_" + o.name


def write_indicator(content):
    """The marker above a character that offers a conversation: a golden gem."""
    from gltf import write_shapes
    s = Shapes()
    s.prism(rgb("#ffc629"), 0.0001, 0.22, (0, 0, 0), sides=4, top_radius=0.16)
    s.prism(rgb("#ffd75e"), 0.16, 0.16, (0, 0.22, 0), sides=4, top_radius=0.0001)
    write_shapes(content / "models" / "npc_indicator.gltf", GENERATOR, "npc_indicator", s)
