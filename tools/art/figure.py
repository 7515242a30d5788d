#!/usr/bin/env python3
"""Writes content/models/figure.gltf: a port worker made of rigid boxes (hips, torso, head
with a hard hat, two arms, two legs) with three node animations: "Idle" (breathing, 2 s),
"Walk" (a stride, 1 s) and "Wave" (the right arm waves, 1.5 s). Standard library only; run
it again after changing it and commit the result."""
import base64
import json
import math
import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parents[2] / "content" / "models" / "figure.gltf"

SHIRT = [0.13, 0.36, 0.72, 1]
TROUSERS = [0.18, 0.19, 0.24, 1]
SKIN = [0.92, 0.74, 0.58, 1]
HAT = [0.98, 0.74, 0.08, 1]


class Writer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, fmt, values, kind, count, component, minmax=None, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        offset = len(self.data)
        self.data += struct.pack("<" + fmt * len(values), *values)
        view = {"buffer": 0, "byteOffset": offset, "byteLength": len(self.data) - offset}
        if target:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component,
                    "count": count, "type": kind}
        if minmax:
            accessor["min"], accessor["max"] = minmax
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def box(size, centre):
    """24 vertices (flat normals) and 36 indices of a box."""
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = centre
    faces = [((1, 0, 0), (0, 1, 0)), ((-1, 0, 0), (0, 1, 0)), ((0, 1, 0), (0, 0, 1)),
             ((0, -1, 0), (0, 0, 1)), ((0, 0, 1), (1, 0, 0)), ((0, 0, -1), (1, 0, 0))]
    positions, normals, indices = [], [], []
    for n, u in faces:
        v = (n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0])
        base = len(positions) // 3
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = [n[k] + su * u[k] + sv * v[k] for k in range(3)]
            positions += [cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz]
            normals += list(n)
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    return positions, normals, indices


def rot_x(degrees):
    a = math.radians(degrees) / 2
    return [math.sin(a), 0, 0, math.cos(a)]


def rot_z(degrees):
    a = math.radians(degrees) / 2
    return [0, 0, math.sin(a), math.cos(a)]


def main():
    w = Writer()
    meshes, materials, nodes = [], [], []

    def mesh(size, centre, colour):
        positions, normals, indices = box(size, centre)
        lo = [min(positions[k::3]) for k in range(3)]
        hi = [max(positions[k::3]) for k in range(3)]
        pa = w.add("f", positions, "VEC3", len(positions) // 3, 5126, (lo, hi), 34962)
        na = w.add("f", normals, "VEC3", len(normals) // 3, 5126, None, 34962)
        ia = w.add("H", indices, "SCALAR", len(indices), 5123, None, 34963)
        materials.append({"pbrMetallicRoughness": {"baseColorFactor": colour,
                                                   "metallicFactor": 0, "roughnessFactor": 1}})
        meshes.append({"primitives": [{"attributes": {"POSITION": pa, "NORMAL": na},
                                       "indices": ia, "material": len(materials) - 1}]})
        return len(meshes) - 1

    def node(name, translation, mesh_index=None, children=()):
        n = {"name": name, "translation": translation}
        if mesh_index is not None:
            n["mesh"] = mesh_index
        if children:
            n["children"] = list(children)
        nodes.append(n)
        return len(nodes) - 1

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
    index = {n["name"]: i for i, n in enumerate(nodes)}

    animations = []

    def clip(name, times, channels):
        ta = w.add("f", times, "SCALAR", len(times), 5126, ([times[0]], [times[-1]]))
        samplers, chans = [], []
        for target, path, keys in channels:
            flat = [x for key in keys for x in key]
            kind = "VEC4" if path == "rotation" else "VEC3"
            va = w.add("f", flat, kind, len(keys), 5126)
            samplers.append({"input": ta, "output": va, "interpolation": "LINEAR"})
            chans.append({"sampler": len(samplers) - 1,
                          "target": {"node": index[target], "path": path}})
        animations.append({"name": name, "samplers": samplers, "channels": chans})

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

    document = {
        "asset": {"version": "2.0", "generator": "tools/art/figure.py"},
        "scene": 0,
        "scenes": [{"nodes": [root]}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": materials,
        "animations": animations,
        "accessors": w.accessors,
        "bufferViews": w.views,
        "buffers": [{"byteLength": len(w.data),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(bytes(w.data)).decode()}],
    }
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(document, separators=(",", ":")) + "\n")
    print(f"wrote {OUT} ({len(w.data)} bytes of buffer)")


if __name__ == "__main__":
    main()
