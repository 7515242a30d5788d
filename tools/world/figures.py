"""The characters' figures: low-poly port and office workers, male or female, dressed in one
of several outfits (shirt, trousers, hair, headwear), each with the clips "Idle" (breathing,
2 s), "Walk" (a stride, 0.8 s) and "Talk" (a nod and a gesturing hand, 1.6 s). Parts are
rigid and named as the clips address them (Hips, Torso, Head, ArmL, ArmR, LegL, LegR).

Writes content/models/npc_<outfit>.gltf; run by place_characters.py."""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "maps"))
# The map tools' glTF writer.
from gltf import Document, Shapes, add_idle_and_walk, rgb, rot_x, rot_z  # noqa: E402

GENERATOR = "tools/world/figures.py"
SKINS = ["#e0b08a", "#c68e64", "#a8744e"]
SHOES = rgb("#2a2a2e")
BOOTS = rgb("#5a3b22")
STRIPE = rgb("#e9eef0")


class Outfit:
    """One look: `headwear` is None, "hijab", "hardhat", "cap" or "bun"."""

    def __init__(self, name, female, top, bottom, hair, headwear=None, vest=False, skin=0,
                 head_colour=None):
        self.name, self.female, self.vest, self.headwear = name, female, vest, headwear
        self.top, self.bottom, self.hair = rgb(top), rgb(bottom), rgb(hair)
        self.skin = rgb(SKINS[skin % len(SKINS)])
        self.head_colour = rgb(head_colour) if head_colour else None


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

    def head(s):
        s.box(o.skin, (0.24, 0.26, 0.24), (0, 0.13, 0))
        s.box(o.hair, (0.02, 0.05, 0.05), (0.06, 0.15, 0.121))
        s.box(o.hair, (0.02, 0.05, 0.05), (-0.06, 0.15, 0.121))
        if o.headwear == "hijab":
            c = o.head_colour or rgb("#2f8f8a")
            s.box(c, (0.28, 0.2, 0.28), (0, 0.2, -0.01))
            s.box(c, (0.28, 0.12, 0.12), (0, 0.06, -0.09))
            s.box(c, (0.34, 0.1, 0.3), (0, -0.03, 0))
        else:
            s.box(o.hair, (0.26, 0.08, 0.26), (0, 0.27, -0.01))
            s.box(o.hair, (0.26, 0.16 if not o.female else 0.3, 0.05),
                  (0, 0.18 if not o.female else 0.1, -0.12))
            if o.headwear == "bun":
                s.box(o.hair, (0.12, 0.1, 0.1), (0, 0.28, -0.16))
        if o.headwear == "hardhat":
            c = o.head_colour or rgb("#ffd21f")
            s.box(c, (0.3, 0.1, 0.3), (0, 0.32, 0))
            s.box(c, (0.34, 0.02, 0.36), (0, 0.27, 0.02))
        elif o.headwear == "cap":
            c = o.head_colour or rgb("#23345a")
            s.box(c, (0.28, 0.07, 0.28), (0, 0.31, 0))
            s.box(c, (0.2, 0.02, 0.14), (0, 0.28, 0.18))

    def torso(s):
        s.box(o.top, (0.46, 0.58, 0.25), (0, 0.27, 0))
        if o.vest:
            s.box(rgb("#ff7a1a"), (0.47, 0.4, 0.26), (0, 0.25, 0))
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
# draw from its own males and females; named characters are dressed by gender in turn.
OUTFITS = [
    Outfit("office_m0", False, "#f4f6f8", "#23345a", "#2b211c"),
    Outfit("office_m1", False, "#9cc3e6", "#3b3f46", "#1b1512", skin=1),
    Outfit("office_m2", False, "#e8d9b5", "#5a4a3a", "#3a2a20", headwear="cap", skin=2,
           head_colour="#1f6fd1"),
    Outfit("office_m3", False, "#c9e4c5", "#2d2f35", "#161210", skin=1),
    Outfit("office_f0", True, "#f6efe4", "#23345a", "#2b211c", headwear="hijab"),
    Outfit("office_f1", True, "#f2c6d4", "#4a3b5c", "#3a2418", headwear="bun", skin=1),
    Outfit("office_f2", True, "#fff4c9", "#2e4f6b", "#1b1512", headwear="hijab", skin=2,
           head_colour="#b04a6a"),
    Outfit("office_f3", True, "#d6e9f5", "#3b3f46", "#2b211c", skin=1),
    Outfit("dock_m0", False, "#f4f6f8", "#23345a", "#2b211c", headwear="hardhat", vest=True),
    Outfit("dock_m1", False, "#3e6fa8", "#2d2f35", "#1b1512", headwear="hardhat", vest=True,
           skin=2, head_colour="#f2f2f2"),
    Outfit("dock_m2", False, "#5c6b4a", "#3b3f46", "#161210", headwear="cap", skin=1,
           head_colour="#ff7a1a"),
    Outfit("dock_m3", False, "#2e4f6b", "#23345a", "#3a2a20", headwear="hardhat", vest=True,
           skin=1, head_colour="#2fbf71"),
    Outfit("dock_f0", True, "#f6efe4", "#23345a", "#2b211c", headwear="hijab", vest=True),
    Outfit("dock_f1", True, "#3e6fa8", "#2d2f35", "#3a2418", headwear="hardhat", vest=True,
           skin=1),
    Outfit("dock_f2", True, "#e8d9b5", "#3b3f46", "#1b1512", headwear="hijab", vest=True,
           skin=2, head_colour="#23345a"),
    Outfit("dock_f3", True, "#9cc3e6", "#2e4f6b", "#2b211c", headwear="hardhat", vest=True,
           skin=1, head_colour="#f2f2f2"),
]


def outfits(map_kind, female):
    return [o for o in OUTFITS if o.name.startswith(map_kind + "_") and o.female == female]


def write_all(content):
    for o in OUTFITS:
        write_figure(content / "models" / f"npc_{o.name}.gltf", o)


def write_indicator(content):
    """The marker above a character that offers a conversation: a golden gem."""
    from gltf import write_shapes
    s = Shapes()
    s.prism(rgb("#ffc629"), 0.0001, 0.22, (0, 0, 0), sides=4, top_radius=0.16)
    s.prism(rgb("#ffd75e"), 0.16, 0.16, (0, 0.22, 0), sides=4, top_radius=0.0001)
    write_shapes(content / "models" / "npc_indicator.gltf", GENERATOR, "npc_indicator", s)
