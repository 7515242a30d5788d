#!/usr/bin/env python3
"""Writes content/models/figure.gltf: a port worker made of rigid boxes (hips, torso, head
with a hard hat, two arms, two legs) with three node animations: "Idle" (breathing, 2 s),
"Walk" (a stride, 1 s) and "Wave" (the right arm waves, 1.5 s). Standard library only; run
it again after changing it and commit the result."""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "maps"))
from gltf import Document, Shapes, rot_x, rot_z  # noqa: E402  (the map tools' glTF writer)

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "models" / "figure.gltf"

SHIRT = [0.13, 0.36, 0.72, 1]
TROUSERS = [0.18, 0.19, 0.24, 1]
SKIN = [0.92, 0.74, 0.58, 1]
HAT = [0.98, 0.74, 0.08, 1]


def main():
    doc = Document("tools/art/figure.py")

    def mesh(size, centre, colour):
        # One box per part: the part's node carries the mesh itself, not a child per colour.
        shapes = Shapes()
        shapes.box(colour, size, centre)
        (positions, normals, indices), = shapes.groups.values()
        return doc.mesh(colour, positions, normals, indices)

    node = doc.node

    hat = node("Hat", [0, 0.27, 0], mesh([0.3, 0.09, 0.32], [0, 0, 0.01], HAT))
    head = node("Head", [0, 0.6, 0], mesh([0.24, 0.26, 0.24], [0, 0.13, 0], SKIN), [hat])
    arm_l = node("ArmL", [0.29, 0.5, 0], mesh([0.12, 0.56, 0.13], [0, -0.26, 0], SHIRT))
    arm_r = node("ArmR", [-0.29, 0.5, 0], mesh([0.12, 0.56, 0.13], [0, -0.26, 0], SHIRT))
    torso = node("Torso", [0, 0.02, 0], mesh([0.46, 0.58, 0.25], [0, 0.27, 0], SHIRT),
                 [head, arm_l, arm_r])
    leg_l = node("LegL", [0.11, 0, 0], mesh([0.16, 0.88, 0.17], [0, -0.44, 0], TROUSERS))
    leg_r = node("LegR", [-0.11, 0, 0], mesh([0.16, 0.88, 0.17], [0, -0.44, 0], TROUSERS))
    hips = node("Hips", [0, 0.9, 0], None, [torso, leg_l, leg_r])
    root = node("Figure", [0, 0, 0], None, [hips])
    index = {n["name"]: i for i, n in enumerate(doc.nodes)}

    def clip(name, times, channels):
        doc.clip(name, times, [(index[target], path, keys) for target, path, keys in channels])

    clip("Idle", [0, 1, 2], [
        ("Hips", "translation", [[0, 0.9, 0], [0, 0.888, 0], [0, 0.9, 0]]),
        ("Torso", "rotation", [rot_x(0), rot_x(2), rot_x(0)]),
        ("ArmL", "rotation", [rot_z(4), rot_z(7), rot_z(4)]),
        ("ArmR", "rotation", [rot_z(-4), rot_z(-7), rot_z(-4)]),
        ("LegL", "rotation", [rot_x(0)] * 3),
        ("LegR", "rotation", [rot_x(0)] * 3),
    ])
    stride = [0, 0.25, 0.5, 0.75, 1]
    clip("Walk", stride, [
        ("Hips", "translation", [[0, 0.9, 0], [0, 0.93, 0], [0, 0.9, 0], [0, 0.93, 0],
                                 [0, 0.9, 0]]),
        ("LegL", "rotation", [rot_x(a) for a in (30, 0, -30, 0, 30)]),
        ("LegR", "rotation", [rot_x(a) for a in (-30, 0, 30, 0, -30)]),
        ("ArmL", "rotation", [rot_x(a) for a in (-25, 0, 25, 0, -25)]),
        ("ArmR", "rotation", [rot_x(a) for a in (25, 0, -25, 0, 25)]),
        ("Torso", "rotation", [rot_x(a) for a in (4, 4, 4, 4, 4)]),
    ])
    clip("Wave", [0, 0.3, 0.6, 0.9, 1.2, 1.5], [
        ("ArmR", "rotation", [rot_z(a) for a in (0, -150, -125, -150, -125, 0)]),
    ])

    doc.write(OUT, [root])
    print(f"wrote {OUT} ({len(doc.data)} bytes of buffer)")

if __name__ == "__main__":
    main()
