"""The player's avatar: a low-poly office worker, male or female, in office clothes or in the
docks' hard hat and safety vest, with the clips "Idle" (breathing, 2 s) and "Walk" (a stride,
0.8 s). Parts are rigid and named as the clips address them (Hips, Torso, Head, ArmL, ArmR,
LegL, LegR)."""

from gltf import Document, Shapes, add_idle_and_walk, rgb

SKIN = rgb("#e0b08a")
HAIR = rgb("#2b211c")
SHIRT = rgb("#f4f6f8")
NAVY = rgb("#23345a")
HIJAB = rgb("#2f8f8a")
BLOUSE = rgb("#f6efe4")
SHOES = rgb("#2a2a2e")
BOOTS = rgb("#5a3b22")
VEST = rgb("#ff7a1a")
STRIPE = rgb("#e9eef0")
HARDHAT = rgb("#ffd21f")
BADGE = rgb("#1f6fd1")


def write_avatar(path, female, dock):
    doc = Document("tools/maps/make_maps.py")

    def part(name, translation, build, children=()):
        shapes = Shapes()
        build(shapes)
        kids = doc.shape_nodes(name, shapes) + list(children)
        return doc.node(name, translation, None, kids)

    top = VEST if dock else (BLOUSE if female else SHIRT)

    def head(s):
        s.box(SKIN, (0.24, 0.26, 0.24), (0, 0.13, 0))
        s.box(HAIR, (0.02, 0.05, 0.05), (0.06, 0.15, 0.121))
        s.box(HAIR, (0.02, 0.05, 0.05), (-0.06, 0.15, 0.121))
        if female:
            # a hijab wrapping the head and falling over the shoulders
            s.box(HIJAB, (0.28, 0.2, 0.28), (0, 0.2, -0.01))
            s.box(HIJAB, (0.28, 0.12, 0.12), (0, 0.06, -0.09))
            s.box(HIJAB, (0.34, 0.1, 0.3), (0, -0.03, 0))
        else:
            s.box(HAIR, (0.26, 0.08, 0.26), (0, 0.27, -0.01))
            s.box(HAIR, (0.26, 0.16, 0.05), (0, 0.18, -0.12))
        if dock:
            s.box(HARDHAT, (0.3, 0.1, 0.3), (0, 0.32, 0))
            s.box(HARDHAT, (0.34, 0.02, 0.36), (0, 0.27, 0.02))

    def torso(s):
        s.box(top, (0.46, 0.58, 0.25), (0, 0.27, 0))
        if dock:
            s.box(STRIPE, (0.47, 0.05, 0.26), (0, 0.18, 0))
            s.box(STRIPE, (0.47, 0.05, 0.26), (0, 0.36, 0))
            s.box(SHIRT if not female else BLOUSE, (0.12, 0.2, 0.02), (0, 0.47, 0.125))
        else:
            s.box(BADGE, (0.07, 0.09, 0.02), (0.12, 0.4, 0.13))
            if not female:
                s.box(NAVY, (0.05, 0.3, 0.02), (0, 0.38, 0.13))  # tie

    def arm(s):
        s.box(BLOUSE if female else SHIRT, (0.12, 0.5, 0.13), (0, -0.23, 0))
        s.box(SKIN, (0.1, 0.1, 0.11), (0, -0.52, 0))

    def leg(s):
        s.box(NAVY, (0.16, 0.8, 0.17), (0, -0.4, 0))
        s.box(BOOTS if dock else SHOES, (0.17, 0.1, 0.26), (0, -0.84, 0.04))

    def hips_cover(s):
        if female and not dock:
            s.box(NAVY, (0.44, 0.5, 0.28), (0, -0.2, 0))  # a long skirt over the thighs

    head_n = part("Head", (0, 0.6, 0), head)
    arm_l = part("ArmL", (0.29, 0.5, 0), arm)
    arm_r = part("ArmR", (-0.29, 0.5, 0), arm)
    torso_n = part("Torso", (0, 0.02, 0), torso, [head_n, arm_l, arm_r])
    leg_l = part("LegL", (0.11, 0, 0), leg)
    leg_r = part("LegR", (-0.11, 0, 0), leg)
    hips = part("Hips", (0, 0.9, 0), hips_cover, [torso_n, leg_l, leg_r])
    # a soft round shadow on the floor, so the avatar reads as standing on it
    shadow = Shapes()
    shadow.prism([0.05, 0.06, 0.1, 0.28], 0.42, 0.01, (0, 0.015, 0), sides=12)
    blob = doc.shape_nodes("Shadow", shadow)
    root = doc.node("Avatar", (0, 0, 0), None, [hips] + blob)
    index = {n["name"]: i for i, n in enumerate(doc.nodes)}

    add_idle_and_walk(doc, index)
    doc.write(path, [root])
