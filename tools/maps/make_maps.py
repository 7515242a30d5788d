#!/usr/bin/env python3
"""Writes the two playable maps and the player's avatar:

  content/models/office_world.gltf, office_walk.gltf, office_block.gltf   the office "Kantor"
  content/models/docks_world.gltf, docks_walk.gltf, docks_block.gltf      the docks "Dermaga"
  content/models/truck.gltf                                               a container truck
  content/models/avatar_{male,female}[_dock].gltf                         the player's avatar
  content/scenes/Map-Office.scene.json, Map-Docks1.scene.json              the map scenes
  content/templates/PlayerAvatar.template.json                            the avatar template

A map's *_world model is what is drawn (one mesh per colour), *_walk the floor the navigation
mesh is built on and the ray of a tap hits, *_block the footprints of everything in the way.
Standard library only; run it again after changing it and commit what it writes."""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from avatar import write_avatar  # noqa: E402
from gltf import Shapes, rgb, write_shapes  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
GENERATOR = "tools/maps/make_maps.py"


class Map:
    """A map under construction: what is drawn, where one walks and what is in the way."""

    def __init__(self):
        self.world, self.walk, self.block = Shapes(), Shapes(), Shapes()

    def deco(self, colour, size, centre, yaw=0.0):
        self.world.box(rgb(colour), size, centre, yaw)

    def solid(self, colour, size, centre, yaw=0.0, footprint_pad=0.0):
        """Drawn, and in the way of walkers: its footprint goes into the obstacles."""
        self.world.box(rgb(colour), size, centre, yaw)
        self.obstacle((size[0] + footprint_pad, size[2] + footprint_pad), (centre[0], centre[2]), yaw)

    def obstacle(self, footprint, at, yaw=0.0):
        # Lower than the agent is tall: the navigation mesh sees a hollow box taller than that
        # as a ring round an island of floor, where a tap on the thing would send the avatar.
        self.block.box((1, 1, 1), (footprint[0], 1.5, footprint[1]), (at[0], 0.75, at[1]), yaw)

    def floor(self, colour, x0, x1, z0, z1, y=0.0, walkable=True):
        self.world.box(rgb(colour), (x1 - x0, 0.1, z1 - z0), ((x0 + x1) / 2, y - 0.05, (z0 + z1) / 2))
        if walkable:
            self.walk.box((1, 1, 1), (x1 - x0, 0.1, z1 - z0), ((x0 + x1) / 2, y - 0.05, (z0 + z1) / 2))

    def paint(self, colour, x0, x1, z0, z1):
        """A line painted on the floor."""
        self.world.box(rgb(colour), (x1 - x0, 0.02, z1 - z0), ((x0 + x1) / 2, 0.011, (z0 + z1) / 2))

    def pot_plant(self, x, z, tall=False):
        self.world.prism(rgb("#c9794a"), 0.3, 0.45, (x, 0, z), sides=8, top_radius=0.36)
        self.world.prism(rgb("#3f8f4a"), 0.45, 0.9 if tall else 0.55, (x, 0.45, z), sides=7,
                         top_radius=0.12)
        self.world.prism(rgb("#5bb25e"), 0.32, 0.6 if tall else 0.4, (x, 1.05 if tall else 0.8, z),
                         sides=7, top_radius=0.0)
        self.obstacle((0.8, 0.8), (x, z))

    def write(self, name):
        models = CONTENT / "models"
        write_shapes(models / f"{name}_world.gltf", GENERATOR, f"{name}_world", self.world)
        write_shapes(models / f"{name}_walk.gltf", GENERATOR, f"{name}_walk", self.walk)
        write_shapes(models / f"{name}_block.gltf", GENERATOR, f"{name}_block", self.block)


# ---------------------------------------------------------------- the office

WALL = "#eef0ee"
WALL_TRIM = "#c9d1d6"
BRAND_BLUE = "#1f4e8c"
BRAND_ORANGE = "#f28c28"
WOOD = "#b9875a"
WOOD_DARK = "#7a5436"
DESK_TOP = "#f3efe6"
CHAIR = "#3a4250"
SCREEN = "#5fb7e8"
MONITOR = "#1e2228"
GLASS = "#a9d8ef"


def office_windows(m, along_x, fixed, start, end, step, height=3.0):
    """Windows (frame, glass, sill) on the inside of a back wall."""
    p = start
    while p + 1.6 <= end:
        c = p + 0.8
        if along_x:
            m.deco("#8aa0ad", (1.7, 1.5, 0.06), (c, 1.75, fixed - 0.16))
            m.deco(GLASS, (1.5, 1.3, 0.07), (c, 1.75, fixed - 0.17))
            m.deco("#8aa0ad", (0.06, 1.3, 0.08), (c, 1.75, fixed - 0.18))
            m.deco(WALL_TRIM, (1.8, 0.08, 0.2), (c, 0.98, fixed - 0.2))
        else:
            m.deco("#8aa0ad", (0.06, 1.5, 1.7), (fixed - 0.16, 1.75, c))
            m.deco(GLASS, (0.07, 1.3, 1.5), (fixed - 0.17, 1.75, c))
            m.deco("#8aa0ad", (0.08, 1.3, 0.06), (fixed - 0.18, 1.75, c))
            m.deco(WALL_TRIM, (0.2, 0.08, 1.8), (fixed - 0.2, 0.98, c))
        p += step


def partition(m, x0, z0, x1, z1, height=1.1, colour="#dfe3e6"):
    """A low interior wall, so the camera sees over it; posts every two metres."""
    length = abs(x1 - x0) + abs(z1 - z0)
    along_x = abs(x1 - x0) > abs(z1 - z0)
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    size = (length, height, 0.15) if along_x else (0.15, height, length)
    m.solid(colour, size, (cx, height / 2, cz))
    m.deco(WALL_TRIM, (size[0] + 0.04, 0.06, size[2] + 0.04), (cx, height + 0.03, cz))


def desk_pair(m, x, z):
    """Two desks face to face with monitors, chairs and a divider."""
    for side in (-1, 1):
        dz = z + side * 0.45
        m.solid(DESK_TOP, (1.6, 0.06, 0.8), (x, 0.75, dz), footprint_pad=0.1)
        for lx in (-0.72, 0.72):
            m.deco("#9aa3ab", (0.06, 0.72, 0.7), (x + lx, 0.36, dz))
        m.deco(MONITOR, (0.6, 0.38, 0.05), (x, 1.05, dz - side * 0.2))
        m.deco(SCREEN, (0.54, 0.32, 0.02), (x, 1.05, dz - side * 0.22 + side * 0.05))
        m.deco(MONITOR, (0.08, 0.2, 0.08), (x, 0.86, dz - side * 0.2))
        m.deco("#d7d2c8", (0.45, 0.03, 0.15), (x, 0.79, dz + side * 0.1))
        chair(m, x, z + side * 1.15)
    m.deco("#7fa6c9", (1.6, 0.45, 0.05), (x, 1.0, z))


def chair(m, x, z, colour=CHAIR):
    m.deco(colour, (0.48, 0.08, 0.48), (x, 0.48, z))
    m.deco(colour, (0.48, 0.5, 0.08), (x, 0.78, z + (0.22 if z > 0 else -0.22)))
    m.deco("#555b63", (0.06, 0.44, 0.06), (x, 0.22, z))
    m.deco("#555b63", (0.5, 0.04, 0.08), (x, 0.03, z))
    m.deco("#555b63", (0.08, 0.04, 0.5), (x, 0.03, z))


def build_office():
    m = Map()
    # outside: lawn, pavement, a road with a kerb
    # the lawn around the building and the pavement, never under them (less to draw twice)
    for x0, x1, z0, z1 in ((-40, 40, -40, -20), (-40, -16, -15, -10), (4, 40, -15, -10),
                           (-16, 4, -15, -14), (-40, -14, -10, 40), (14, 40, -10, 40),
                           (-14, 14, 10, 40)):
        m.floor("#7dbb5a", x0, x1, z0, z1, y=-0.03, walkable=False)
    m.floor("#c6bfb2", -16, 4, -14, -10)
    m.floor("#6b6e73", -40, 40, -20, -15, y=-0.01, walkable=False)
    m.paint("#f4f4f4", -40, 40, -17.6, -17.4)
    for x in range(-14, 4, 2):
        m.paint("#b3ab9d", x, x + 0.05, -14, -10)
    # floors of the rooms
    m.floor("#ece6da", -14, -1, -10, 0)        # lobby, light stone
    m.floor("#8ea2b6", -1, 14, -10, 0)         # open office carpet
    m.floor("#d1d5d8", -14, 14, 0, 3)          # corridor
    m.floor("#dcc9a3", -14, -3, 3, 10)         # canteen tiles
    m.floor("#cfd6cf", -3, 3, 3, 10)           # lounge
    m.floor("#6f8098", 3, 14, 3, 10)           # meeting room carpet
    for x in range(-13, -1, 2):
        m.paint("#ddd5c6", x, x + 0.04, -10, 0)
    # back walls (far from the camera) at full height with windows
    m.solid(WALL, (28.6, 3.0, 0.3), (0, 1.5, 10.15))
    m.solid(WALL, (0.3, 3.0, 20.3), (14.15, 1.5, 0))
    m.deco(WALL_TRIM, (28.6, 0.15, 0.34), (0, 0.07, 10.15))
    m.deco(WALL_TRIM, (0.34, 0.15, 20.3), (14.15, 0.07, 0))
    office_windows(m, True, 10.15, -13.6, -3.5, 2.5)
    office_windows(m, True, 10.15, 3.6, 13.6, 2.5)
    office_windows(m, False, 14.15, -9.6, 2.6, 2.4)
    # front walls (near the camera) kept low, with the glass entrance
    m.solid(WALL, (0.3, 0.6, 20.3), (-14.15, 0.3, 0))
    m.solid(WALL, (4.5, 0.6, 0.3), (-11.75, 0.3, -10.15))
    m.solid(WALL, (18.5, 0.6, 0.3), (4.75, 0.3, -10.15))
    for x in (-9.6, -6.4):
        m.solid("#8aa0ad", (0.2, 2.6, 0.3), (x, 1.3, -10.15))
    m.deco("#8aa0ad", (3.4, 0.25, 0.3), (-8, 2.6, -10.15))
    m.deco(BRAND_BLUE, (3.0, 0.5, 0.1), (-8, 3.0, -10.3))
    m.deco(BRAND_ORANGE, (3.0, 0.1, 0.12), (-8, 2.72, -10.3))
    m.paint("#5a6270", -9.4, -6.6, -11.2, -10.3)  # door mat
    # interior partitions with doorways
    partition(m, -14, 3, -9, 3)
    partition(m, -7, 3, -3, 3)
    partition(m, -3, 3, -3, 5.5)
    partition(m, -3, 7.5, -3, 10)
    partition(m, 3, 3, 7, 3, colour="#cfe6f2")
    partition(m, 9, 3, 14, 3, colour="#cfe6f2")
    partition(m, 3, 3, 3, 10, colour="#cfe6f2")
    partition(m, -1, -10, -1, -6)
    partition(m, -1, -3, -1, 0)
    for x in (4, 5.5, 10, 11.5, 13):
        m.deco("#9fb8c6", (0.08, 2.2, 0.08), (x, 1.1, 3))
    for z in (4, 5.5, 7, 8.5):
        m.deco("#9fb8c6", (0.08, 2.2, 0.08), (3, 1.1, z))

    # lobby: reception desk, brand wall, waiting sofas, plants
    m.solid(WOOD, (3.6, 1.1, 0.7), (-8, 0.55, -4.6))
    m.deco(DESK_TOP, (3.8, 0.06, 0.9), (-8, 1.13, -4.6))
    m.deco(BRAND_BLUE, (3.62, 0.25, 0.05), (-8, 0.75, -4.96))
    m.solid(WOOD, (0.7, 1.1, 1.8), (-10.15, 0.55, -3.6))
    m.deco(DESK_TOP, (0.9, 0.06, 2.0), (-10.15, 1.13, -3.6))
    m.deco(MONITOR, (0.5, 0.34, 0.05), (-7.4, 1.35, -4.4))
    m.deco(SCREEN, (0.44, 0.28, 0.02), (-7.4, 1.35, -4.37))
    m.deco("#e23b3b", (0.25, 0.12, 0.2), (-8.8, 1.22, -4.5))  # the desk bell
    m.solid(BRAND_BLUE, (5.0, 2.6, 0.2), (-8, 1.3, -1.2))
    m.deco(BRAND_ORANGE, (5.0, 0.25, 0.22), (-8, 2.1, -1.2))
    m.deco("#ffffff", (2.6, 0.5, 0.22), (-8, 1.6, -1.22))
    m.deco(BRAND_ORANGE, (0.5, 0.5, 0.23), (-9.6, 1.6, -1.23))
    for z in (-8.4, -6.4):
        m.solid("#c24d3a", (0.9, 0.45, 1.8), (-13.2, 0.22, z))
        m.deco("#a63d2d", (0.25, 0.5, 1.8), (-13.6, 0.7, z))
    m.solid("#7a5436", (0.8, 0.4, 1.2), (-11.9, 0.2, -7.4))
    m.deco("#f5f0e0", (0.3, 0.05, 0.4), (-11.9, 0.43, -7.2))
    for x, z in ((-13.3, -9.3), (-13.3, -1.0), (-2.0, -9.3), (-2.0, -1.0), (-5.2, -1.0)):
        m.pot_plant(x, z, tall=True)

    # open office: three clusters in two rows, cabinets, a printer, a water dispenser
    for x in (2.5, 6.5, 10.5):
        for z in (-7.3, -3.3):
            desk_pair(m, x, z)
    for z in (-9.0, -7.8, -6.6):
        m.solid("#b9c0c7", (0.6, 1.3, 1.1), (13.5, 0.65, z))
        m.deco("#8c949c", (0.62, 0.04, 0.9), (13.5, 0.9, z))
        m.deco("#8c949c", (0.62, 0.04, 0.9), (13.5, 0.45, z))
    m.solid("#e6e8ea", (0.9, 0.9, 0.7), (13.4, 0.45, -2.0))
    m.deco("#3a4250", (0.7, 0.1, 0.5), (13.4, 0.95, -2.0))
    m.solid("#dfe7ee", (0.4, 1.1, 0.4), (0.2, 0.55, -9.4))
    m.deco("#5fb7e8", (0.36, 0.4, 0.36), (0.2, 1.3, -9.4))
    m.pot_plant(13.3, -0.9, tall=True)
    m.pot_plant(0.4, -0.8)

    # meeting room: long table, chairs, a screen and a whiteboard
    m.solid(WOOD_DARK, (5.0, 0.08, 1.6), (8.5, 0.76, 6.6), footprint_pad=0.2)
    for x in (6.6, 10.4):
        m.deco("#5b5f66", (0.12, 0.72, 1.2), (x, 0.36, 6.6))
    for x in (6.7, 8.0, 9.3, 10.6):
        chair(m, x, 5.4, "#2c5f8a")
        chair(m, x, 7.8, "#2c5f8a")
    m.deco(MONITOR, (2.6, 1.5, 0.08), (8.5, 1.8, 9.92))
    m.deco("#2f6fb0", (2.4, 1.3, 0.02), (8.5, 1.8, 9.87))
    m.deco("#f8f8f8", (0.05, 1.2, 2.4), (13.95, 1.6, 6.6))
    m.deco(BRAND_ORANGE, (0.03, 0.05, 1.4), (13.92, 1.9, 6.4))
    m.pot_plant(13.2, 9.2, tall=True)
    m.pot_plant(3.8, 9.2)

    # lounge: bookshelf, notice board, plants
    m.solid(WOOD, (2.4, 2.0, 0.45), (0, 1.0, 9.7))
    for y in (0.5, 1.0, 1.5):
        m.deco(WOOD_DARK, (2.3, 0.04, 0.46), (0, y, 9.68))
    for i, colour in enumerate(("#c24d3a", "#2c5f8a", "#3f8f4a", "#e9c23a", "#7a5aa8", "#2c5f8a")):
        m.deco(colour, (0.3, 0.36, 0.3), (-0.9 + i * 0.36, 1.2, 9.65))
    m.deco("#b58b5c", (0.05, 1.0, 1.4), (-2.85, 1.6, 6.5))
    m.pot_plant(-2.3, 4.0, tall=True)
    m.pot_plant(2.3, 4.0, tall=True)
    m.solid("#6d7b8c", (2.0, 0.45, 0.8), (0, 0.22, 6.5))
    m.deco("#5a6878", (2.0, 0.5, 0.22), (0, 0.7, 6.9))

    # canteen: counter with a coffee machine and fridge, round tables with stools
    m.solid("#e7e2d8", (7.0, 1.0, 0.7), (-9.5, 0.5, 9.45))
    m.deco("#8c6a4a", (7.0, 0.06, 0.74), (-9.5, 1.02, 9.45))
    m.solid("#dfe4e8", (0.9, 2.0, 0.7), (-13.3, 1.0, 9.4))
    m.deco("#3a3f46", (0.2, 0.35, 0.25), (-8.0, 1.22, 9.5))
    m.deco("#c24d3a", (0.4, 0.3, 0.3), (-10.5, 1.2, 9.5))
    for x, z in ((-11.5, 6.2), (-7.5, 6.2), (-9.5, 4.4)):
        m.world.prism(rgb("#f2efe8"), 0.6, 0.05, (x, 0.72, z), sides=10)
        m.world.prism(rgb("#6b6e73"), 0.07, 0.72, (x, 0, z), sides=6)
        m.obstacle((1.3, 1.3), (x, z))
        for dx, dz in ((0.95, 0), (-0.95, 0), (0, 0.95), (0, -0.95)):
            m.world.prism(rgb(BRAND_ORANGE), 0.2, 0.45, (x + dx, 0, z + dz), sides=8)
    m.pot_plant(-4.0, 9.3)
    m.write("office")


# ---------------------------------------------------------------- the docks

CONTAINER_COLOURS = ["#c8402f", "#2d6cb5", "#3c9a5f", "#e8892b", "#e9c23a", "#1d9aa0",
                     "#8c3b5e", "#9aa1a8"]
CRANE = "#2f7fc1"
CONCRETE = "#bdb8ad"
ASPHALT = "#585c63"


def container(m, colour, x, y, z, along_x=True):
    """A 20-foot container (6.1 x 2.6 x 2.44) standing on y, with ribs and door bars."""
    size = (6.1, 2.5, 2.44) if along_x else (2.44, 2.5, 6.1)
    m.deco(colour, size, (x, y + 1.25, z))
    dark = "#%02x%02x%02x" % tuple(int(c * 255 * 0.78) for c in rgb(colour))
    if along_x:
        for i in range(-2, 3):
            m.deco(dark, (0.12, 2.3, 2.48), (x + i * 1.2, y + 1.25, z))
        m.deco(dark, (0.06, 2.3, 2.46), (x - 3.04, y + 1.25, z))
    else:
        for i in range(-2, 3):
            m.deco(dark, (2.48, 2.3, 0.12), (x, y + 1.25, z + i * 1.2))
    m.deco(dark, (size[0] + 0.02, 0.1, size[2] + 0.02), (x, y + 2.46, z))


def stack(m, x, z, heights, colours, along_x=True):
    """A row of container stacks end to end; each entry of `heights` is one stack."""
    step = 6.4
    for i, h in enumerate(heights):
        cx = x + (i * step if along_x else 0)
        cz = z + (0 if along_x else i * step)
        for level in range(h):
            colour = colours[(i * 3 + level * 5 + int(x) + int(z)) % len(colours)]
            container(m, colour, cx, level * 2.5, cz, along_x)
    # The footprint closes the hand-wide gaps between the containers of a row, so that nobody
    # squeezes in, and keeps a quarter metre along its sides.
    length = step * len(heights) + 0.2
    if along_x:
        m.obstacle((length, 2.94), (x + step * (len(heights) - 1) / 2, z))
    else:
        m.obstacle((2.94, length), (x, z + step * (len(heights) - 1) / 2))


def reach_stacker(m, x, z):
    """A reach stacker parked along z, its boom toward the quay."""
    m.solid("#e9c23a", (2.4, 2.0, 4.2), (x, 1.0, z))
    m.deco("#3a3f46", (1.8, 1.4, 1.6), (x, 2.7, z - 1.1))
    m.deco("#5fb7e8", (1.4, 0.8, 0.05), (x, 2.8, z - 0.28))
    m.deco("#e9c23a", (0.5, 0.5, 4.0), (x, 3.2, z + 0.8))
    for dz in (-1.5, 1.5):
        for xs in (-1, 1):
            m.deco("#1a1a1a", (0.5, 1.1, 1.1), (x + xs * 1.1, 0.55, z + dz))


def gantry_crane(m, x):
    """A ship-to-shore crane on the quay rails: legs, portal beams, boom over the ship."""
    for lx in (-3.0, 3.0):
        for lz in (3.0, 9.2):
            m.solid(CRANE, (0.7, 16, 0.7), (x + lx, 8, lz), footprint_pad=0.3)
            m.deco("#3a3f46", (1.2, 0.6, 1.6), (x + lx, 0.3, lz))
        m.deco(CRANE, (0.5, 0.5, 6.9), (x + lx, 6.0, 6.1))
        m.deco(CRANE, (0.6, 0.6, 6.9), (x + lx, 15.7, 6.1))
    for lz in (3.0, 9.2):
        m.deco(CRANE, (6.7, 0.9, 0.8), (x, 15.6, lz))
    # The boom and the machinery house stay over the crane's own legs: a backreach out over
    # the yard would hang between the camera and the quay.
    m.deco(CRANE, (1.4, 1.0, 28), (x, 16.6, 16))              # boom and backreach
    m.deco("#f3f3f0", (3.4, 2.4, 4.0), (x, 17.8, 6.1))       # machinery house
    m.deco(CRANE, (0.5, 5.5, 0.5), (x - 1.0, 19.5, 6.1))     # apex
    m.deco(CRANE, (0.5, 5.5, 0.5), (x + 1.0, 19.5, 6.1))
    m.deco("#f3f3f0", (1.4, 1.3, 1.6), (x, 15.0, 11.0))      # trolley and cab
    m.deco("#5fb7e8", (1.42, 0.6, 1.0), (x, 14.9, 11.4))
    m.deco("#3a3f46", (0.1, 8, 0.1), (x - 0.4, 10.6, 11.2))  # hoist ropes
    m.deco("#3a3f46", (0.1, 8, 0.1), (x + 0.4, 10.6, 11.2))
    m.deco("#e9c23a", (2.6, 0.4, 6.3), (x, 6.4, 11.2))       # spreader
    m.deco("#e9c23a", (0.2, 0.2, 28), (x - 0.8, 17.2, 16))   # walkway rails
    m.deco("#ffcf33", (0.5, 0.3, 0.5), (x, 20.4, 6.1))       # warning light


def ship(m):
    """A container ship at the berth, bow to the east."""
    hull, band = "#1d3557", "#b23a2f"
    m.deco(hull, (32, 4.5, 8), (-1, 0.35, 15))
    m.deco(band, (32.1, 0.8, 8.1), (-1, -1.6, 15))
    m.deco("#f3f3f0", (32.1, 0.25, 8.1), (-1, 2.55, 15))
    m.world.prism(rgb(hull), 4.0, 4.5, (15, -1.9, 15), sides=3)  # the bow
    m.deco("#f3f3f0", (1.0, 0.6, 0.1), (12, 1.2, 10.96))       # draught marks and name plate
    m.deco("#f3f3f0", (5.0, 0.7, 0.1), (2, 1.6, 10.96))
    m.deco("#e9e6df", (5, 6, 7), (-14, 5.6, 15))            # bridge house at the stern
    m.deco("#2a3b4f", (5.1, 0.8, 7.1), (-14, 7.6, 15))
    m.deco("#2a3b4f", (5.1, 0.8, 7.1), (-14, 5.2, 15))
    m.deco("#e9e6df", (7, 0.3, 8.2), (-14, 8.7, 15))
    m.deco(band, (1.8, 3.0, 1.8), (-15.4, 10.3, 15))        # funnel
    m.deco("#1d3557", (1.85, 0.6, 1.85), (-15.4, 11.5, 15))
    colours = CONTAINER_COLOURS
    for i, x in enumerate((-8.2, -4.1, 0.0, 4.1, 8.2)):
        for row in range(3):
            for level in range(1 + (i + row) % 3):
                colour = colours[(i * 2 + row * 3 + level) % len(colours)]
                container(m, colour, x, 2.7 + level * 2.5, 12.6 + row * 2.45, along_x=False)


def truck_model():
    """A tractor with a trailer and a container, pointing along +x; its origin on the ground."""
    s = Shapes()
    s.box(rgb("#2b2f36"), (9.6, 0.5, 2.3), (-0.6, 0.85, 0))     # chassis
    s.box(rgb("#d9402b"), (2.2, 2.4, 2.4), (4.3, 2.0, 0))       # cab
    s.box(rgb("#5fb7e8"), (0.05, 0.9, 2.0), (5.42, 2.5, 0))     # windscreen
    s.box(rgb("#f3f3f0"), (0.08, 0.3, 2.3), (5.42, 1.1, 0))     # bumper
    s.box(rgb("#5fb7e8"), (1.2, 0.7, 0.05), (4.4, 2.5, 1.21))   # side windows
    s.box(rgb("#5fb7e8"), (1.2, 0.7, 0.05), (4.4, 2.5, -1.21))
    for x in (4.3, 0.8, -1.6, -4.4):
        for zs in (-1, 1):
            s.box(rgb("#1a1a1a"), (1.0, 1.0, 0.4), (x, 0.5, zs * 1.0))
    s.box(rgb("#2d6cb5"), (6.1, 2.5, 2.44), (-2.0, 2.35, 0))    # the container
    for i in range(-2, 3):
        s.box(rgb("#23548d"), (0.12, 2.3, 2.48), (-2.0 + i * 1.2, 2.35, 0))
    write_shapes(CONTENT / "models" / "truck.gltf", GENERATOR, "truck", s)


def build_docks():
    m = Map()
    # the sea, the quay and its face, the yard, the lane
    m.floor("#2e7fb8", -80, 80, 10.2, 80, y=-1.4, walkable=False)
    m.floor("#2a74a8", -80, 80, 10.2, 11.5, y=-1.38, walkable=False)
    m.deco("#8d8a82", (46, 1.5, 0.4), (-1, -0.7, 10.2))
    m.floor(CONCRETE, -23, 23, 3, 10)             # the quay apron
    m.floor("#a9a59b", -23, 23, -5, 3)            # the yard
    m.floor(ASPHALT, -30, 23, -11, -5)            # the truck lane
    m.floor("#a9a59b", -23, 23, -16, -11)         # by the gate and the warehouses
    m.floor("#7dbb5a", -60, 60, -60, -16, y=-0.03, walkable=False)
    m.floor("#7dbb5a", -60, -23, -16, -11, y=-0.03, walkable=False)
    m.floor("#7dbb5a", -60, -30, -11, -5, y=-0.03, walkable=False)
    m.floor("#7dbb5a", -60, -23, -5, 10.2, y=-0.03, walkable=False)
    m.floor("#7dbb5a", 23, 60, -60, 10.2, y=-0.03, walkable=False)
    m.floor(ASPHALT, -30, -23, -11, -5, y=-0.005)
    # safety lines: the quay edge, the crane rails, the lane and a zebra crossing
    m.paint("#ffd21f", -23, 23, 9.3, 9.55)
    m.paint("#ffd21f", -23, 23, 3.05, 3.3)
    for z in (2.9, 9.2):
        m.deco("#4a4d52", (46, 0.08, 0.25), (0, 0.04, z))
    m.paint("#f4f4f4", -30, 23, -5.25, -5.1)
    m.paint("#f4f4f4", -30, 23, -10.9, -10.75)
    for x in range(-28, 22, 4):
        m.paint("#f4f4f4", x, x + 2, -8.05, -7.95)
    for i in range(6):
        z = -10.6 + i * 0.95
        m.paint("#f4f4f4", -12.5, -10.0, z, z + 0.5)
    m.paint("#3c9a5f", -21.5, -20.0, -5, 3)         # the green walkway to the quay
    m.paint("#ffd21f", -21.6, -21.45, -5, 3)
    m.paint("#ffd21f", -20.05, -19.9, -5, 3)
    for x in range(-18, 6, 6):                        # yard bay markings
        m.paint("#f4f4f4", x - 3.4, x - 3.3, -4.5, 2.5)

    # the berth: bollards with yellow caps, fenders, the ship, two gantry cranes
    for x in range(-20, 23, 5):
        m.world.prism(rgb("#3a3f46"), 0.3, 0.6, (x, 0, 9.75), sides=8)
        m.world.prism(rgb("#ffd21f"), 0.36, 0.15, (x, 0.6, 9.75), sides=8)
        m.obstacle((0.8, 0.8), (x, 9.75))
        m.deco("#222326", (1.2, 1.0, 0.35), (x + 2.5, -0.4, 10.45))
    ship(m)
    gantry_crane(m, -6)
    gantry_crane(m, 7)

    # The container yard: two blocks of stacks with a lane round each and an aisle between
    # them where the reach stacker parks. The camera looks from the south-west, so the stacks
    # next to the aisle and the east lane, and the quay-side row, stay low: a tall stack there
    # would hide whoever walks just north-east of it.
    stack(m, -16.5, -1.3, [3, 1], CONTAINER_COLOURS)
    stack(m, -16.5, 1.4, [2, 1], CONTAINER_COLOURS)
    stack(m, 4.0, -1.3, [3, 1], CONTAINER_COLOURS)
    stack(m, 4.0, 1.4, [2, 1], CONTAINER_COLOURS)
    stack(m, 18.5, -0.9, [2], CONTAINER_COLOURS, along_x=False)
    reach_stacker(m, -3.05, 0.2)

    # warehouses with roller doors, a gate office with a barrier, lamps
    for x0 in (7.0, 15.5):
        m.solid("#d7dde2", (7.5, 6.0, 4.4), (x0 + 3.75, 3.0, -13.6))
        m.world.gable(rgb("#5d7fa3"), (7.9, 1.6, 4.8), (x0 + 3.75, 6.0, -13.6))
        m.deco("#9aa6b0", (3.0, 3.6, 0.06), (x0 + 3.75, 1.8, -11.37))
        for y in range(8):
            m.deco("#7f8c97", (3.0, 0.05, 0.07), (x0 + 3.75, 0.3 + y * 0.45, -11.35))
        m.deco(BRAND_BLUE, (4.0, 0.7, 0.08), (x0 + 3.75, 4.6, -11.37))
        m.deco(BRAND_ORANGE, (4.0, 0.12, 0.09), (x0 + 3.75, 4.2, -11.37))
        # the side the camera sees: a people door, windows and the warehouse number
        m.deco("#6b4a2f", (0.06, 2.1, 1.0), (x0 - 0.03, 1.05, -12.4))
        for z in (-14.2, -15.3):
            m.deco(GLASS, (0.06, 0.9, 0.8), (x0 - 0.03, 3.4, z))
        m.deco(BRAND_BLUE, (0.08, 1.2, 2.6), (x0 - 0.04, 4.6, -13.6))
        m.deco("#ffffff", (0.09, 0.7, 0.5), (x0 - 0.05, 4.6, -13.6 + (0.6 if x0 > 10 else 0)))
        if x0 > 10:
            m.deco("#ffffff", (0.09, 0.7, 0.5), (x0 - 0.05, 4.6, -14.2))
        m.deco("#9aa6b0", (7.5, 0.06, 0.1), (x0 + 3.75, 0.03, -15.83))
    m.solid("#f3f3f0", (4.5, 3.0, 3.5), (-17.5, 1.5, -13.4))
    m.world.gable(rgb(BRAND_BLUE), (4.9, 1.0, 3.9), (-17.5, 3.0, -13.4))
    for x in (-18.8, -16.2):
        m.deco(GLASS, (1.2, 1.0, 0.06), (x, 1.7, -11.63))
    for z in (-12.4, -14.4):                                  # the windows toward the gate
        m.deco(GLASS, (0.06, 1.0, 1.2), (-19.78, 1.7, z))
    m.deco(BRAND_BLUE, (0.08, 0.6, 3.0), (-19.79, 2.6, -13.4))
    m.deco("#ffffff", (0.09, 0.3, 1.6), (-19.8, 2.6, -13.4))
    m.deco("#6b4a2f", (0.9, 2.0, 0.06), (-17.5, 1.0, -11.63))
    m.deco(BRAND_ORANGE, (3.0, 0.5, 0.08), (-17.5, 2.6, -11.62))
    m.solid("#f3f3f0", (1.4, 2.4, 1.4), (-24.5, 1.2, -12.0))     # guard booth
    m.deco(GLASS, (1.42, 0.8, 1.0), (-24.5, 1.6, -12.0))
    m.deco("#d9402b", (1.6, 0.2, 1.6), (-24.5, 2.5, -12.0))
    m.solid("#3a3f46", (0.4, 1.1, 0.4), (-24.5, 0.55, -10.7))
    for i in range(6):
        m.deco("#d9402b" if i % 2 == 0 else "#f4f4f4", (0.16, 0.16, 0.9),
               (-24.5, 1.05, -10.2 + i * 0.9))
    for x in (-13, -1, 11, 20):
        m.world.prism(rgb("#8c949c"), 0.15, 8.0, (x, 0, -4.9 if x != 20 else 2.0), sides=6)
        m.deco("#8c949c", (1.6, 0.15, 0.2), (x + 0.6, 8.0, -4.9 if x != 20 else 2.0))
        m.deco("#fff3b0", (0.6, 0.2, 0.45), (x + 1.2, 7.9, -4.9 if x != 20 else 2.0))
        m.obstacle((0.4, 0.4), (x, -4.9 if x != 20 else 2.0))
    for x, z in ((-22, -15), (-14.5, -15), (5.5, -15)):
        m.pot_plant(x, z, tall=True)
    m.write("docks")


# ---------------------------------------------------------------- the scenes

def ref(i):
    return {"ref": i}


def obj(id_, name=None, parent=None, position=None, rotation=None, tag=None, components=(),
        scale=None, active=None):
    o = {"id": id_}
    if name:
        o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if parent:
        o["parent"] = parent
    t = {}
    if position is not None:
        t["position"] = [round(v, 3) for v in position]
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = list(components)
    return o


def comp(type_, fields=None, id_=None):
    c = {"type": type_}
    if id_:
        c["id"] = id_
    if fields:
        c["fields"] = fields
    return c


CAMERA_DISTANCE = 45.33


def camera_objects(bounds, start, size, pitch):
    """The isometric camera: the rig eases toward its pointer, which sits 15 m north-east of
    the avatar; the camera looks from the south-west down at the avatar under `pitch` degrees,
    from CAMERA_DISTANCE metres."""
    left, right, bottom, top = bounds
    back = CAMERA_DISTANCE * math.cos(math.radians(pitch)) / math.sqrt(2)
    height = CAMERA_DISTANCE * math.sin(math.radians(pitch))
    return [
        obj("cameraPointer", "CameraPointer", position=[start[0] + 15, 0, start[1] + 15]),
        obj("cameraRig", "CameraRig", position=[start[0] + 15, 0, start[1] + 15], components=[
            comp("CameraRig", {
                "CameraObject": ref("mainCamera"), "TouchRig": ref("cameraPointer"),
                "PanSpeed": 3, "UseBoundary": True, "LeftBoundary": left, "RightBoundary": right,
                "BottomBoundary": bottom, "TopBoundary": top, "AllowZooming": True,
                "MaxZoomIn": 4, "MaxZoomOut": 11, "orthoZoomSpeed": 0.02})]),
        obj("mainCamera", "Main Camera", parent="cameraRig", tag="MainCamera",
            position=[-15 - back, height, -15 - back], rotation=[pitch, 45, 0], components=[
                comp("Camera", {"orthographic": True, "orthographicSize": size,
                                "nearClipPlane": 1, "farClipPlane": 200,
                                "backgroundColor": "#9fd3ee"})]),
    ]


def map_scene(name, model, routes, spawns, player_at, portal, bounds, dusk, sun_rotation,
              zoom, pitch, extra=()):
    objects = [
        obj("map", name, components=[
            comp("MapProperties", {
                "WorldModelMaterial": ref("worldModel"),
                "DuskMaterialColor": dusk,
                "Waypoints": [{"Name": r, "WaypointList": [ref(f"wp_{r}_{i}") for i in range(len(p))]}
                              for r, p in routes.items()]}),
            comp("NavMeshSurface", {"settings": {"agentRadius": 0.35, "cellSize": 0.15}}),
            comp("PlayerLoader", {"playerSpawnLocation": ref("playerSpawn"),
                                  "playerTemplate": "PlayerAvatar",
                                  "playerContainer": ref("characters")}),
            comp("NavMeshDebugView", {"visible": False})]),
        obj("sun", "Sun", rotation=sun_rotation, components=[
            comp("DirectionalLight", {"color": "#fff6e8", "intensity": 0.8})]),
        obj("worldModel", f"{model}_world", components=[comp("ModelInstance", {"model": f"{model}_world"})]),
        obj("walkable", "Walkable", components=[comp("NavMeshSource", {"model": f"{model}_walk"})]),
        obj("obstacles", "Obstacles", components=[
            comp("NavMeshSource", {"area": "OBSTACLE", "model": f"{model}_block"})]),
        # A tap hits whatever is drawn (a container's face sends the avatar to its near side,
        # not behind it). The collider's own position sits far below the map, so that the
        # avatar is never "close to the tapped object" when the map is what a tap hits.
        obj("ground", "Ground", position=[0, -100, 0], components=[
            comp("MeshCollider", {"model": f"{model}_world.gltf", "center": [0, 100, 0]})]),
        obj("playerSpawn", "PlayerSpawn", position=[player_at[0], 0, player_at[1]],
            rotation=[0, player_at[2], 0]),
        obj("characters", "Characters"),
        obj("spawnPoints", "CharacterSpawnPoints"),
        obj("routes", "Routes"),
    ]
    for character, (x, z, yaw) in spawns.items():
        objects.append(obj(f"spawn_{character}", f"Spawn_{character}", parent="spawnPoints",
                           position=[x, 0, z], rotation=[0, yaw, 0]))
    for r, points in routes.items():
        for i, (x, z) in enumerate(points):
            objects.append(obj(f"wp_{r}_{i}", f"{r}_{i}", parent="routes", position=[x, 0, z]))
    (px, pz, sx, sz), (scene, label) = portal
    objects.append(obj("portal", "Portal", position=[px, 0, pz], components=[
        comp("BoxCollider", {"isTrigger": True, "size": [sx, 2, sz], "center": [0, 1, 0]}),
        comp("WarpPortal", {"destinationSceneName": scene, "destinationMapName": label})]))
    objects.append(obj("portalMark", "PortalMark", parent="portal", position=[0, 0.02, 0],
                       components=[comp("ModelInstance", {"model": "portal_mark"})]))
    objects += extra
    objects += camera_objects(bounds, player_at, zoom, pitch)
    path = CONTENT / "scenes" / f"{name}.scene.json"
    path.write_text(json.dumps({"objects": objects}, indent=1, ensure_ascii=False) + "\n")


def portal_mark():
    """The glowing mat of a way out: arrows on a green pad."""
    s = Shapes()
    s.box(rgb("#2fbf71"), (2.6, 0.03, 1.6), (0, 0.015, 0))
    s.box(rgb("#eafff2"), (2.2, 0.035, 1.2), (0, 0.02, 0))
    s.box(rgb("#2fbf71"), (2.0, 0.04, 1.0), (0, 0.025, 0))
    for x in (-0.6, 0.0, 0.6):
        s.tri(rgb("#ffffff"), [(x - 0.25, 0.05, 0.3), (x + 0.25, 0.05, 0.3), (x, 0.05, -0.3)],
              (0, 1, 0))
    write_shapes(CONTENT / "models" / "portal_mark.gltf", GENERATOR, "portal_mark", s)


def avatar_template():
    models = [("maleOffice", "avatar_male"), ("maleDock", "avatar_male_dock"),
              ("femaleOffice", "avatar_female"), ("femaleDock", "avatar_female_dock")]
    animator = {
        "parameters": [{"name": "Speed"}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
        "transitions": [
            {"from": "Idle", "to": "Walk", "duration": 0.15,
             "conditions": [{"parameter": "Speed", "mode": "GREATER", "threshold": 0.2}]},
            {"from": "Walk", "to": "Idle", "duration": 0.2,
             "conditions": [{"parameter": "Speed", "mode": "LESS", "threshold": 0.2}]}]}
    objects = [obj("player", "Player", tag="Player", components=[
        comp("NavMeshAgent", {"speed": 4, "angularSpeed": 720, "acceleration": 24,
                              "radius": 0.35}),
        comp("CapsuleCollider", {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}),
        comp("AppearanceSelector", {"modelObjectsMale": [ref("maleOffice"), ref("maleDock")],
                                    "modelObjectsFemale": [ref("femaleOffice"), ref("femaleDock")],
                                    "IsPlayer": True}),
        comp("MovementController", {"ControlType": "PLAYER", "animator": ref("maleOfficeAnimator")})])]
    for id_, model in models:
        objects.append(obj(id_, id_, parent="player", components=[
            comp("ModelInstance", {"model": model}),
            comp("Animator", dict(animator, clips=model), id_=f"{id_}Animator")]))
    path = CONTENT / "templates" / "PlayerAvatar.template.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"objects": objects}, indent=1) + "\n")


OFFICE_SPAWNS = {
    "kantor_resepsionis": (-8.0, -3.6, 180),
    "kantor_manajer_operasi": (11.8, 6.6, 270),
    "kantor_supervisor_layanan": (6.5, -1.6, 180),
    "kantor_staf_keuangan": (10.5, -8.8, 0),
    "kantor_staf_sdm": (2.5, -1.6, 180),
    "kantor_staf_it": (12.6, -2.2, 270),
    "kantor_rekan_baru": (1.0, -8.6, 90),  # by the water dispenser, off the lanes
    "kantor_pelanggan_ekspedisi": (-12.2, -5.2, 90),
    "kantor_perencana_sandar": (5.4, 6.6, 90),
    "kantor_admin_dokumen": (-4.2, 4.1, 0),  # in the corner by the lounge, off the lanes
}

DOCKS_SPAWNS = {
    "dermaga_petugas_k3": (-19.2, 5.0, 90),
    "dermaga_operator_crane": (-6.0, 7.4, 0),  # under his crane, off the legs' sight lines
    "dermaga_operator_lapangan": (-3.05, -2.5, 180),  # in front of his reach stacker
    "dermaga_sopir_truk": (2.0, -9.6, 0),  # behind the trailer, not in its shadow
    "dermaga_sopir_truk_2": (-10.2, -11.4, 180),  # by his cab door, clear of the truck
    "dermaga_agen_kapal": (1.0, 8.0, 0),
    "dermaga_mandor": (12.0, 6.0, 270),
    "dermaga_pelanggan_kargo": (6.0, -12.6, 270),  # at the warehouse's people door
    "dermaga_nakhoda_tunda": (18.0, 8.3, 0),
}


def main():
    build_office()
    build_docks()
    truck_model()
    portal_mark()
    for female in (False, True):
        for dock in (False, True):
            name = "avatar_" + ("female" if female else "male") + ("_dock" if dock else "")
            write_avatar(CONTENT / "models" / f"{name}.gltf", female, dock)
    avatar_template()
    map_scene(
        "Map-Office", "office",
        routes={"Lobby": [(-5, -8), (-3, -3), (-6, 1.5), (-12, 1.5), (-11, -8)],
                "Corridor": [(-12, 1.5), (12, 1.5), (12, -1.2), (0.3, -1.2), (-1.8, 1.5)],
                "Canteen": [(-8, 1.5), (-8, 5.2), (-5, 7.5), (-12.5, 7.8), (-8, 5.2)],
                "Office": [(0.3, -4.5), (8.5, -5.3), (12.5, -5.3), (12.5, -1.2), (0.3, -1.2)]},
        spawns=OFFICE_SPAWNS, player_at=(-5.5, -7.5, 0),
        portal=((-8, -12.2, 3.0, 1.6), ("Map-Docks1", "Dermaga")),
        bounds=(0, 30, 3, 26), dusk="#9A7A60", sun_rotation=[55, -35, 0], zoom=7.5,
        pitch=35)
    trucks = [obj(f"truck{i}", f"Truck{i + 1}", tag="Truck", position=[x, 0, z],
                  rotation=[0, yaw, 0], components=[
                      comp("ModelInstance", {"model": "truck"}),
                      comp("BoxCollider", {"size": [10, 3.6, 2.6], "center": [-0.4, 1.8, 0]}),
                      comp("NavMeshSource", {"area": "OBSTACLE", "size": [10.4, 1.5, 2.8],
                                             "center": [-0.4, 0.75, 0]})])
              for i, (x, z, yaw) in enumerate(((4.5, -6.6, 0), (-6.0, -9.4, 180)))]
    map_scene(
        "Map-Docks1", "docks",
        routes={"Quay": [(-18, 6), (16, 6), (16, 8.4), (-18, 8.4)],
                "Yard": [(-19, -4.0), (-5.4, -4.0), (-5.4, 3.3), (-0.6, 3.3), (-0.6, -4.0),
                         (15.4, -4.0), (15.4, 3.3)],
                "Gate": [(-21.5, -11.2), (-10, -12.8), (3, -12.8), (-10, -12.8)],
                "Lane": [(-22, -6.5), (-3, -6.5), (11.5, -6.5), (11.5, -9.6), (5, -9.8),
                         (-12.5, -9.5)]},
        spawns=DOCKS_SPAWNS, player_at=(-19.5, 6.2, 90),
        portal=((-27.5, -8.0, 2.0, 5.5), ("Map-Office", "Kantor")),
        bounds=(-8, 36, 2, 24), dusk="#9E765E", sun_rotation=[50, -40, 0], zoom=9.5,
        # Steeper than the office's: the container stacks, cranes and warehouses would
        # otherwise stand between the camera and whoever walks the lanes behind them.
        pitch=55, extra=trucks)
    print("wrote the maps, the avatar and their scenes")


if __name__ == "__main__":
    main()
