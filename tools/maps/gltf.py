"""Flat-shaded, low-poly glTF writing shared by the map and avatar generators: boxes, prisms
(cylinders with few sides) and slanted roofs in one colour each, merged into one mesh per colour
so a map draws in a few calls. Standard library only."""
import base64
import json
import math
import struct


class Shapes:
    """Triangles grouped by colour (r, g, b, and a when see-through), flat normals,
    counter-clockwise from outside."""

    def __init__(self):
        self.groups = {}

    def _group(self, colour):
        return self.groups.setdefault(tuple(colour), ([], [], []))

    def quad(self, colour, corners, normal):
        positions, normals, indices = self._group(colour)
        base = len(positions) // 3
        for c in corners:
            positions += list(c)
            normals += list(normal)
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]

    def tri(self, colour, corners, normal):
        positions, normals, indices = self._group(colour)
        base = len(positions) // 3
        for c in corners:
            positions += list(c)
            normals += list(normal)
        indices += [base, base + 1, base + 2]

    def box(self, colour, size, centre, yaw=0.0):
        """An axis-aligned box (turned by `yaw` degrees about y) of `size` around `centre`."""
        hx, hy, hz = (s / 2 for s in size)
        cx, cy, cz = centre
        ca, sa = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))

        def turn(x, z):
            return ca * x + sa * z, -sa * x + ca * z

        faces = [((1, 0, 0), (0, 1, 0)), ((-1, 0, 0), (0, 1, 0)), ((0, 1, 0), (0, 0, 1)),
                 ((0, -1, 0), (0, 0, 1)), ((0, 0, 1), (1, 0, 0)), ((0, 0, -1), (1, 0, 0))]
        for n, u in faces:
            v = (n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0])
            corners = []
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [n[k] + su * u[k] + sv * v[k] for k in range(3)]
                x, z = turn(p[0] * hx, p[2] * hz)
                corners.append((cx + x, cy + p[1] * hy, cz + z))
            nx, nz = turn(n[0], n[2])
            self.quad(colour, corners, (nx, n[1], nz))

    def prism(self, colour, radius, height, base_centre, sides=8, top_radius=None):
        """An upright prism (or frustum with `top_radius`) standing on `base_centre`."""
        top_radius = radius if top_radius is None else top_radius
        cx, cy, cz = base_centre
        ring = [(math.cos(2 * math.pi * (i + 0.5) / sides), math.sin(2 * math.pi * (i + 0.5) / sides))
                for i in range(sides)]
        slope = (radius - top_radius) / height if height else 0
        for i in range(sides):
            (x0, z0), (x1, z1) = ring[i], ring[(i + 1) % sides]
            mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
            length = math.hypot(mx, mz) or 1
            normal = (mx / length, slope, mz / length)
            self.quad(colour, [(cx + x1 * radius, cy, cz + z1 * radius),
                               (cx + x0 * radius, cy, cz + z0 * radius),
                               (cx + x0 * top_radius, cy + height, cz + z0 * top_radius),
                               (cx + x1 * top_radius, cy + height, cz + z1 * top_radius)], normal)
            if top_radius > 0:
                self.tri(colour, [(cx, cy + height, cz), (cx + x1 * top_radius, cy + height, cz + z1 * top_radius),
                                  (cx + x0 * top_radius, cy + height, cz + z0 * top_radius)], (0, 1, 0))
            self.tri(colour, [(cx, cy, cz), (cx + x0 * radius, cy, cz + z0 * radius),
                              (cx + x1 * radius, cy, cz + z1 * radius)], (0, -1, 0))

    def gable(self, colour, size, centre):
        """A pitched roof along x: `size` is (length, rise, width), `centre` its eave middle."""
        lx, rise, wz = size[0] / 2, size[1], size[2] / 2
        cx, cy, cz = centre
        slope = math.hypot(rise, wz)
        for side in (-1, 1):
            n = (0, wz / slope, side * rise / slope)
            self.quad(colour, [(cx - lx, cy, cz + side * wz), (cx + lx, cy, cz + side * wz),
                               (cx + lx, cy + rise, cz), (cx - lx, cy + rise, cz)], n)
        for end in (-1, 1):
            self.tri(colour, [(cx + end * lx, cy, cz - wz), (cx + end * lx, cy, cz + wz),
                              (cx + end * lx, cy + rise, cz)], (end, 0, 0))


class Document:
    """One glTF file: nodes with one mesh each, a base colour per mesh, optional clips."""

    def __init__(self, generator):
        self.generator = generator
        self.data = bytearray()
        self.views, self.accessors = [], []
        self.meshes, self.materials, self.nodes, self.animations = [], [], [], []

    def _add(self, fmt, values, kind, count, component, minmax=None, target=None):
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

    def mesh(self, colour, positions, normals, indices):
        lo = [min(positions[k::3]) for k in range(3)]
        hi = [max(positions[k::3]) for k in range(3)]
        pa = self._add("f", positions, "VEC3", len(positions) // 3, 5126, (lo, hi), 34962)
        na = self._add("f", normals, "VEC3", len(normals) // 3, 5126, None, 34962)
        big = len(positions) // 3 > 65535
        ia = self._add("I" if big else "H", indices, "SCALAR", len(indices),
                       5125 if big else 5123, None, 34963)
        self.materials.append({"pbrMetallicRoughness": {
            "baseColorFactor": [round(c, 4) for c in colour[:3]] + [colour[3] if len(colour) > 3 else 1],
            "metallicFactor": 0, "roughnessFactor": 1}})
        self.meshes.append({"primitives": [{"attributes": {"POSITION": pa, "NORMAL": na},
                                            "indices": ia, "material": len(self.materials) - 1}]})
        return len(self.meshes) - 1

    def node(self, name, translation=(0, 0, 0), mesh=None, children=()):
        n = {"name": name, "translation": list(translation)}
        if mesh is not None:
            n["mesh"] = mesh
        if children:
            n["children"] = list(children)
        self.nodes.append(n)
        return len(self.nodes) - 1

    def shape_nodes(self, prefix, shapes):
        """One child node per colour of `shapes`, named prefix.0, prefix.1 ..."""
        children = []
        for i, (colour, (positions, normals, indices)) in enumerate(sorted(shapes.groups.items())):
            children.append(self.node(f"{prefix}.{i}", (0, 0, 0),
                                      self.mesh(colour, positions, normals, indices)))
        return children

    def clip(self, name, times, channels):
        """Linear node animation: channels are (node index, "translation"/"rotation", keys)."""
        ta = self._add("f", times, "SCALAR", len(times), 5126, ([times[0]], [times[-1]]))
        samplers, chans = [], []
        for target, path, keys in channels:
            flat = [x for key in keys for x in key]
            kind = "VEC4" if path == "rotation" else "VEC3"
            va = self._add("f", flat, kind, len(keys), 5126)
            samplers.append({"input": ta, "output": va, "interpolation": "LINEAR"})
            chans.append({"sampler": len(samplers) - 1, "target": {"node": target, "path": path}})
        self.animations.append({"name": name, "samplers": samplers, "channels": chans})

    def write(self, path, roots):
        document = {
            "asset": {"version": "2.0", "generator": self.generator},
            "scene": 0,
            "scenes": [{"nodes": list(roots)}],
            "nodes": self.nodes,
            "meshes": self.meshes,
            "materials": self.materials,
            "accessors": self.accessors,
            "bufferViews": self.views,
            "buffers": [{"byteLength": len(self.data),
                         "uri": "data:application/octet-stream;base64," +
                                base64.b64encode(bytes(self.data)).decode()}],
        }
        if self.animations:
            document["animations"] = self.animations
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(json.dumps(document, separators=(",", ":")) + "\n")


def write_shapes(path, generator, name, shapes):
    """A static model: a root node with one child per colour."""
    doc = Document(generator)
    children = doc.shape_nodes(name, shapes)
    doc.write(path, [doc.node(name, (0, 0, 0), None, children)])


def rot_x(degrees):
    """A rotation of `degrees` about x, as a glTF quaternion [x, y, z, w]."""
    a = math.radians(degrees) / 2
    return [math.sin(a), 0, 0, math.cos(a)]


def rot_z(degrees):
    """A rotation of `degrees` about z, as a glTF quaternion [x, y, z, w]."""
    a = math.radians(degrees) / 2
    return [0, 0, math.sin(a), math.cos(a)]


def add_idle_and_walk(doc, index, hold_head=False):
    """Adds the Idle and Walk clips of a rigid-part figure (Hips, Torso, ArmL/R, LegL/R; `index`
    maps node names to node indices). With `hold_head` the clips also keep the Head upright, for
    a figure whose other clips move it."""
    head_idle = [(index["Head"], "rotation", [rot_x(0)] * 3)] if hold_head else []
    head_walk = [(index["Head"], "rotation", [rot_x(0)] * 5)] if hold_head else []
    doc.clip("Idle", [0, 1, 2], [
        (index["Hips"], "translation", [[0, 0.9, 0], [0, 0.89, 0], [0, 0.9, 0]]),
        (index["Torso"], "rotation", [rot_x(0), rot_x(2), rot_x(0)]),
        *head_idle,
        (index["ArmL"], "rotation", [rot_z(4), rot_z(7), rot_z(4)]),
        (index["ArmR"], "rotation", [rot_z(-4), rot_z(-7), rot_z(-4)]),
        (index["LegL"], "rotation", [rot_x(0)] * 3),
        (index["LegR"], "rotation", [rot_x(0)] * 3),
    ])
    doc.clip("Walk", [0, 0.2, 0.4, 0.6, 0.8], [
        (index["Hips"], "translation", [[0, 0.9, 0], [0, 0.93, 0], [0, 0.9, 0], [0, 0.93, 0],
                                        [0, 0.9, 0]]),
        (index["LegL"], "rotation", [rot_x(a) for a in (30, 0, -30, 0, 30)]),
        (index["LegR"], "rotation", [rot_x(a) for a in (-30, 0, 30, 0, -30)]),
        (index["ArmL"], "rotation", [rot_x(a) for a in (-25, 0, 25, 0, -25)]),
        (index["ArmR"], "rotation", [rot_x(a) for a in (25, 0, -25, 0, 25)]),
        (index["Torso"], "rotation", [rot_x(4)] * 5),
        *head_walk,
    ])


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return [int(h[i:i + 2], 16) / 255 for i in (0, 2, 4)]
