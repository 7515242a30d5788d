"""The find-the-difference game's picture sets, drawn as SVG on an 800 x 500 canvas.

A set is one port picture (a ship, a crane, a container yard, tools, safety gear...) with six or
more features that each look one of two ways. Its pictures are six combinations of them, every two
at least three features apart, so a wrong answer never differs from the question by one small
detail only. A deal shows pictures of one set, so the differences are the whole game: every
feature is a large shape, a count or a colour, never a hairline.
"""
import itertools
import random

from flat_sprites import (FONT, GOLD, GREEN, GREY, LIGHT, NAVY, ORANGE, RED, SAND, SEA,
                          SEA_LIGHT, TEAL, WHITE)

WIDTH, HEIGHT = 800, 500
PICTURES_PER_SET = 6
SKY = "#CFE8F7"
SEA_DEEP = "#2F76A8"
BLUE = "#3D7DD8"
YELLOW = "#F2C94C"
LIME = "#B5D334"
BROWN = "#9A6B43"
BLACK = "#2B2D42"
CONCRETE = "#B9C0CB"
CONCRETE_DARK = "#8E97A5"


def rect(x, y, w, h, fill, rx=0, extra=""):
    return f"<rect x='{x}' y='{y}' width='{w}' height='{h}' rx='{rx}' fill='{fill}' {extra}/>"


def circle(cx, cy, r, fill, extra=""):
    return f"<circle cx='{cx}' cy='{cy}' r='{r}' fill='{fill}' {extra}/>"


def path(d, fill, extra=""):
    return f"<path d='{d}' fill='{fill}' {extra}/>"


def stroke(d, colour, width):
    return (f"<path d='{d}' fill='none' stroke='{colour}' stroke-width='{width}' "
            f"stroke-linecap='round' stroke-linejoin='round'/>")


def label(x, y, value, size, colour=WHITE):
    return (f"<text x='{x}' y='{y}' text-anchor='middle' {FONT} font-size='{size}' "
            f"fill='{colour}'>{value}</text>")


def sky_and_sea(horizon=300):
    waves = "".join(stroke(f"M{x} {y} q20 -10 40 0 t40 0", SEA_LIGHT, 6)
                    for x, y in [(60, horizon + 60), (330, horizon + 130), (560, horizon + 90)])
    return rect(0, 0, WIDTH, HEIGHT, SKY) + rect(0, horizon, WIDTH, HEIGHT - horizon, SEA) + waves


def cloud(x, y):
    return (circle(x, y, 30, WHITE) + circle(x + 34, y - 12, 36, WHITE) +
            circle(x + 70, y, 28, WHITE) + rect(x, y - 4, 70, 32, WHITE))


def gull(x, y):
    return stroke(f"M{x} {y} q18 -18 36 0 q18 -18 36 0", NAVY, 7)


def beacon(x, y):
    """A flashing light on a roof: an orange dome with rays."""
    return (rect(x - 14, y - 6, 28, 10, GREY, 3) + path(f"M{x - 12} {y - 6} a12 14 0 0 1 24 0Z",
                                                         ORANGE) +
            stroke(f"M{x - 26} {y - 26} l-10 -10 M{x} {y - 32} v-14 M{x + 26} {y - 26} l10 -10",
                   ORANGE, 5))


# --- The sets: each a drawing of a feature dictionary, and its features' two looks. --------
def harbour(v):
    body = [rect(0, 0, WIDTH, HEIGHT, SKY), rect(0, 300, WIDTH, 200, SEA),
            rect(470, 270, 330, 230, CONCRETE), rect(470, 270, 330, 14, CONCRETE_DARK)]
    for x, y in [(80, 350), (300, 420), (180, 470)]:
        body.append(stroke(f"M{x} {y} q20 -10 40 0 t40 0", SEA_LIGHT, 6))
    if v["sun"]:
        body.append(circle(110, 80, 44, GOLD))
    # The ship with its mast and flag.
    body.append(path("M60 300 H420 L390 360 H90Z", v["hull"]))
    body.append(rect(300, 230, 80, 70, WHITE, 8) + rect(312, 244, 56, 16, SEA_LIGHT, 4))
    for i, c in enumerate([TEAL, GOLD, RED]):
        body.append(rect(100 + i * 64, 258, 58, 42, c, 4))
    body.append(rect(337, 150, 6, 80, NAVY) + path("M343 152 H392 L380 168 L392 184 H343Z",
                                                    v["flag"]))
    # The quay crane.
    c = v["crane"]
    body.append(rect(520, 90, 16, 180, c) + rect(600, 90, 16, 180, c) + rect(440, 80, 250, 20, c)
                + rect(546, 104, 44, 30, NAVY, 4))
    if v["hook"]:
        body.append(rect(470, 100, 4, 90, NAVY) +
                    path("M462 190 h20 v10 a10 10 0 0 1 -20 0Z", NAVY))
    # Containers on the quay.
    for i in range(v["stack"]):
        body.append(rect(650, 226 - i * 42, 120, 40, [SEA_DEEP, ORANGE, GREEN][i], 4))
    # The safety sign.
    body.append(rect(703, 310, 8, 70, GREY))
    if v["sign"] == "helmet":
        body.append(circle(707, 300, 34, BLUE) + path("M685 308 a22 20 0 0 1 44 0Z", WHITE) +
                    rect(681, 306, 52, 7, WHITE, 3))
    else:
        body.append(path("M693 266 h28 l20 20 v28 l-20 20 h-28 l-20 -20 v-28Z", RED) +
                    label(707, 309, "STOP", 17))
    if v["buoy"]:
        body.append(path("M210 440 h36 l-6 -34 h-24Z", RED) + rect(222, 392, 12, 16, WHITE))
    return "".join(body)


HARBOUR = {"hull": [RED, NAVY], "crane": [ORANGE, GREEN], "stack": [3, 2],
           "sign": ["helmet", "stop"], "sun": [True, False], "flag": [GOLD, RED],
           "buoy": [True, False], "hook": [True, False]}


def container_ship(v):
    body = [sky_and_sea(330)]
    if v["cloud"]:
        body.append(cloud(90, 90))
    # Hull and deck.
    body.append(path("M40 300 H720 L660 410 H110Z", v["hull"]) + rect(40, 296, 680, 12, WHITE))
    body.append(label(600, 372, "DERMAGA", 34))
    # The bridge at the stern with its funnel.
    body.append(rect(70, 150, 110, 150, WHITE, 6))
    for row in range(3):
        body.append(rect(84, 166 + row * 40, 82, 20, SEA_LIGHT, 4))
    body.append(rect(110, 90, 44, 60, v["funnel"], 4) + rect(110, 104, 44, 12, NAVY))
    if v["smoke"]:
        body.append(circle(140, 66, 18, "#9AA3B0") + circle(170, 44, 24, "#B4BBC6") +
                    circle(208, 30, 20, "#C9CED6"))
    if v["lifeboat"]:
        body.append(path("M182 236 h60 l-10 26 h-40Z", ORANGE))
    # Container rows on deck.
    colours = [RED, GOLD, GREEN, SEA_DEEP, ORANGE, TEAL, RED, GREEN]
    rows = 3 if v["tall"] else 2
    for row in range(rows):
        for col in range(7):
            body.append(rect(250 + col * 64, 250 - row * 46, 60, 42,
                             colours[(col + row * 3) % len(colours)], 3))
    if v["bow_mast"]:
        body.append(rect(700, 190, 8, 110, NAVY) + circle(704, 184, 12, RED))
    return "".join(body)


CONTAINER_SHIP = {"hull": [NAVY, RED], "funnel": [GOLD, TEAL], "tall": [True, False],
                  "smoke": [True, False], "lifeboat": [True, False],
                  "cloud": [True, False], "bow_mast": [True, False]}


def tugboat(v):
    body = [sky_and_sea(300), circle(680, 90, 50, GOLD)]
    body.append(path("M80 300 H650 Q700 300 720 250 L700 380 H140Z", v["hull"]))
    body.append(rect(80, 292, 640, 14, WHITE))
    if v["tyres"]:
        for x in [190, 330, 470, 600]:
            body.append(circle(x, 340, 24, BLACK) + circle(x, 340, 11, v["hull"]))
    # Cabin with windows, a mast and a lifebuoy.
    body.append(rect(240, 170, 260, 122, WHITE, 10) + rect(300, 110, 140, 62, WHITE, 8))
    windows = 4 if v["windows"] else 3
    for i in range(windows):
        width = 200 / windows
        body.append(rect(256 + i * (228 / windows) + 4, 196, width - 14, 44, SEA_DEEP, 6))
    body.append(rect(320, 124, 100, 30, SEA_LIGHT, 5))
    if v["mast"]:
        body.append(rect(366, 40, 8, 72, NAVY) + rect(340, 56, 60, 8, NAVY))
    if v["ring"]:
        body.append(circle(455, 140, 22, RED) + circle(455, 140, 10, WHITE))
    if v["smoke"]:
        body.append(rect(190, 130, 36, 60, NAVY, 4) + circle(206, 104, 20, "#9AA3B0") +
                    circle(180, 70, 26, "#B4BBC6"))
    return "".join(body)


TUGBOAT = {"hull": [ORANGE, TEAL], "tyres": [True, False], "windows": [True, False],
           "mast": [True, False], "ring": [True, False], "smoke": [True, False]}


def gantry_crane(v):
    body = [rect(0, 0, WIDTH, HEIGHT, SKY), rect(0, 420, WIDTH, 80, CONCRETE),
            rect(0, 420, WIDTH, 10, CONCRETE_DARK)]
    c = v["colour"]
    if v["light"]:
        body.append(beacon(330, 44))
    # Two legs, the girder and the boom reaching out over the water at the left.
    body.append(rect(250, 60, 26, 360, c) + rect(520, 60, 26, 360, c))
    if v["braces"]:
        body.append(stroke("M276 120 L520 300 M276 300 L520 120", c, 14))
    boom = "rotate(-14 560 60)" if v["raised"] else ""
    body.append(f"<g transform='{boom}'>" + rect(20, 48, 640, 28, c) + "</g>")
    body.append(rect(300, 86, 80, 56, NAVY, 6) + rect(312, 96, 56, 22, SEA_LIGHT, 4))
    # The spreader on its ropes, with a container when it is carrying one.
    body.append(rect(338, 142, 4, 108, NAVY) + rect(298, 250, 84, 12, NAVY))
    if v["carrying"]:
        body.append(rect(280, 262, 120, 60, GREEN, 4))
    # A truck waiting under the crane with its box.
    body.append(rect(560, 350, 90, 60, WHITE, 8) + rect(576, 362, 50, 24, SEA_LIGHT, 4) +
                rect(650, 330, 130, 80, v["box"], 4) +
                circle(590, 414, 16, BLACK) + circle(700, 414, 16, BLACK) +
                circle(750, 414, 16, BLACK))
    return "".join(body)


GANTRY_CRANE = {"colour": [ORANGE, BLUE], "carrying": [True, False], "box": [RED, GOLD],
                "light": [True, False], "raised": [True, False], "braces": [True, False]}


def mobile_crane(v):
    body = [rect(0, 0, WIDTH, HEIGHT, SKY), rect(0, 400, WIDTH, 100, SAND)]
    c = v["colour"]
    dark = "#D9A21B" if c == GOLD else "#B8443B"
    # The boom from the turret up and to the right, its sections and the hook.
    sections = 3 if v["long"] else 2
    body.append("<g transform='rotate(-32 250 300)'>")
    for i in range(sections):
        body.append(rect(250 + i * 150, 286 + i * 3, 156, 30 - i * 6, c if i % 2 == 0 else dark,
                         3))
    body.append("</g>")
    tip_x = round(250 + sections * 150 * 0.848)
    tip_y = round(300 - sections * 150 * 0.530)
    body.append(rect(tip_x - 2, tip_y, 4, 200 - tip_y, NAVY))
    if v["load"]:
        body.append(rect(tip_x - 45, 200, 90, 70, BROWN, 4) +
                    stroke(f"M{tip_x - 45} 235 h90 M{tip_x} 200 v70", "#7A5230", 6))
    else:
        body.append(path(f"M{tip_x - 10} 200 h20 v12 a10 10 0 0 1 -20 0Z", NAVY))
    # The truck: cab at the left, the crane's body, its turret, wheels and outrigger feet.
    body.append(rect(150, 300, 420, 70, c, 8) + rect(40, 270, 110, 100, c, 10) +
                rect(60, 284, 66, 40, SEA_LIGHT, 6) + circle(250, 306, 30, GREY))
    axles = [90, 250, 400, 500] if v["axles"] else [90, 400, 500]
    for x in axles:
        body.append(circle(x, 378, 28, BLACK) + circle(x, 378, 11, GREY))
    if v["outriggers"]:
        for x in [166, 560]:
            body.append(rect(x, 340, 16, 70, GREY) + rect(x - 20, 404, 56, 12, GREY))
    if v["beacon"]:
        body.append(beacon(95, 270))
    return "".join(body)


MOBILE_CRANE = {"colour": [GOLD, RED], "long": [True, False], "load": [True, False],
                "axles": [True, False], "outriggers": [True, False], "beacon": [True, False]}


def container_yard(v):
    body = [rect(0, 0, WIDTH, HEIGHT, SKY), rect(0, 420, WIDTH, 80, CONCRETE)]
    if v["cloud"]:
        body.append(cloud(620, 80))
    grid = [[RED, SEA_DEEP, GOLD], [GREEN, ORANGE, TEAL], [SEA_DEEP, RED, GREEN]]
    grid[2][0] = v["corner"]
    for col in range(3):
        for row in range(3):
            if col == 2 and row == 2 and not v["top"]:
                continue
            x, y = 60 + col * 200, 330 - row * 90
            body.append(rect(x, y, 190, 84, grid[row][col], 4))
            if col == 1 and row == 1 and v["ribs"]:
                body.append("".join(rect(x + 16 + i * 28, y + 10, 8, 64, "#00000030")
                                    for i in range(6)))
    if v["logo"]:
        body.append(circle(155, 372, 26, WHITE) + path("M140 372 l15 -16 l15 16 l-15 16Z",
                                                       RED))
    if v["worker"]:
        # A worker in an orange vest and a white helmet beside the stack.
        body.append(circle(720, 318, 16, "#E8B98A") + path("M704 314 a16 16 0 0 1 32 0Z", WHITE)
                    + rect(702, 336, 36, 50, ORANGE, 8) + rect(706, 386, 12, 34, NAVY) +
                    rect(722, 386, 12, 34, NAVY))
    if v["lamp"]:
        body.append(rect(20, 100, 10, 320, GREY) + rect(10, 90, 60, 16, GREY, 4) +
                    circle(60, 110, 12, GOLD))
    return "".join(body)


CONTAINER_YARD = {"corner": [GOLD, NAVY], "top": [True, False], "ribs": [True, False],
                  "logo": [True, False], "worker": [True, False], "lamp": [True, False],
                  "cloud": [True, False]}


def forklift(v):
    body = [rect(0, 0, WIDTH, HEIGHT, "#E4ECF3"), rect(0, 410, WIDTH, 90, CONCRETE)]
    c = v["colour"]
    # Mast and forks at the front (left), raised or low, carrying a crate.
    body.append(rect(200, 90, 20, 320, GREY) + rect(232, 90, 20, 320, GREY))
    fork_y = 200 if v["raised"] else 380
    body.append(rect(100, fork_y, 152, 14, NAVY))
    body.append(rect(110, fork_y - 110, 130, 108, v["crate"], 6) +
                stroke(f"M110 {fork_y - 56} h130 M175 {fork_y - 110} v108", "#00000030", 8))
    # Body, counterweight, cage and wheels.
    body.append(rect(252, 270, 300, 120, c, 14) + rect(520, 240, 90, 150, NAVY, 12))
    if v["stripes"]:
        body.append("".join(path(f"M{530 + i * 26} 390 l20 -40 h12 l-20 40Z", GOLD)
                            for i in range(3)))
    body.append(stroke("M300 270 V140 H480 V270", NAVY, 12))
    if v["driver"]:
        body.append(circle(410, 200, 22, "#E8B98A") + path("M388 196 a22 22 0 0 1 44 0Z",
                                                            ORANGE) + rect(392, 222, 38, 48,
                                                                           SEA_DEEP, 8))
    if v["beacon"]:
        body.append(beacon(390, 136))
    body.append(circle(310, 396, 38, BLACK) + circle(310, 396, 14, GREY) +
                circle(510, 396, 38, BLACK) + circle(510, 396, 14, GREY))
    if v["pallets"]:
        body.append(rect(640, 370, 130, 14, BROWN) + rect(640, 396, 130, 14, BROWN) +
                    rect(650, 320, 110, 50, SEA_DEEP, 4))
    return "".join(body)


FORKLIFT = {"colour": [GOLD, GREEN], "raised": [True, False], "crate": [BROWN, RED],
            "driver": [True, False], "beacon": [True, False], "stripes": [True, False],
            "pallets": [True, False]}


def toolboard(v):
    body = [rect(0, 0, WIDTH, HEIGHT, "#E9D9B8"),
            "".join(circle(x, y, 4, "#C9B48F") for x in range(40, 800, 60)
                    for y in range(40, 500, 60))]
    # The toolbox on the floor of the board.
    box = v["box"]
    body.append(rect(470, 330, 290, 140, box, 12) + rect(470, 330, 290, 30, "#00000026", 12) +
                stroke("M560 330 v-34 h110 v34", GREY, 12) + rect(600, 384, 30, 20, GREY, 4))
    if v["wrench"]:
        body.append(f"<g transform='rotate(-35 160 150)'>" + rect(80, 138, 170, 24, GREY, 10) +
                    circle(80, 150, 34, GREY) + circle(80, 150, 14, "#E9D9B8") +
                    rect(40, 140, 40, 20, "#E9D9B8") + "</g>")
    if v["hammer"]:
        body.append(rect(330, 90, 22, 200, BROWN, 8) + rect(290, 70, 104, 44, GREY, 8))
    body.append(f"<g transform='rotate(20 560 150)'>" + rect(520, 60, 40, 110, v["driver"], 14)
                + rect(534, 170, 12, 110, GREY, 4) + "</g>")
    if v["pliers"]:
        body.append(stroke("M180 320 L160 230 M180 320 L200 230", GREY, 16) +
                    stroke("M180 320 L130 450 M180 320 L230 450", RED, 22) +
                    circle(180, 320, 12, NAVY))
    if v["tape"]:
        body.append(rect(640, 90, 110, 110, GOLD, 24) + circle(695, 145, 26, BLACK) +
                    rect(560, 186, 90, 12, "#F7E27A"))
    return "".join(body)


TOOLBOARD = {"box": [RED, BLUE], "wrench": [True, False], "hammer": [True, False],
             "driver": [GREEN, ORANGE], "pliers": [True, False], "tape": [True, False]}


def safety_gear(v):
    body = [rect(0, 0, WIDTH, HEIGHT, LIGHT), rect(0, 380, WIDTH, 20, BROWN),
            rect(0, 400, WIDTH, 100, "#D5DCE6")]
    # A helmet on the shelf.
    body.append(path("M60 370 a90 86 0 0 1 180 0Z", v["helmet"]) + rect(40, 360, 220, 20,
                                                                         v["helmet"], 8))
    # A vest on its hanger, with or without reflective bands.
    vest = v["vest"]
    body.append(stroke("M390 60 v30", GREY, 8) + stroke("M340 110 L390 90 L440 110", GREY, 8))
    body.append(path("M330 110 L370 104 L390 150 L410 104 L450 110 L470 360 H310Z", vest))
    if v["bands"]:
        body.append(rect(318, 240, 144, 20, "#E7EDF3") + rect(314, 300, 152, 20, "#E7EDF3"))
    if v["gloves"]:
        body.append(path("M520 370 v-70 a14 14 0 0 1 28 0 v40 v-60 a14 14 0 0 1 28 0 v60 "
                         "v-50 a14 14 0 0 1 28 0 v80Z", GOLD))
    # Boots on the floor.
    boots = v["boots"]
    for x in [590, 690]:
        body.append(path(f"M{x} 470 v-110 h48 v60 q44 4 48 50Z", boots))
    if v["goggles"]:
        body.append(stroke("M110 60 v40 M200 60 v40", GREY, 6) +
                    circle(110, 130, 34, SEA_LIGHT, f"stroke='{BLACK}' stroke-width='10'") +
                    circle(200, 130, 34, SEA_LIGHT, f"stroke='{BLACK}' stroke-width='10'") +
                    rect(140, 124, 30, 10, BLACK))
    return "".join(body)


SAFETY_GEAR = {"helmet": [GOLD, BLUE], "vest": [ORANGE, LIME], "bands": [True, False],
               "gloves": [True, False], "boots": [BLACK, BROWN], "goggles": [True, False]}


def safety_signs(v):
    body = [rect(0, 0, WIDTH, HEIGHT, SKY), rect(0, 420, WIDTH, 80, CONCRETE),
            rect(30, 60, 740, 330, v["board"], 16)]
    body.append(rect(110, 390, 16, 30, GREY) + rect(674, 390, 16, 30, GREY))
    # First sign: wear a helmet (blue) or first aid (green).
    if v["first"]:
        body.append(circle(150, 180, 80, BLUE) + path("M110 200 a40 36 0 0 1 80 0Z", WHITE) +
                    rect(100, 196, 100, 14, WHITE, 6))
    else:
        body.append(rect(70, 100, 160, 160, GREEN, 12) + rect(136, 126, 28, 108, WHITE) +
                    rect(96, 166, 108, 28, WHITE))
    # Second sign: no entry or no smoking.
    body.append(circle(400, 180, 80, WHITE) + circle(400, 180, 72, RED))
    if v["no_entry"]:
        body.append(rect(344, 166, 112, 28, WHITE, 4))
    else:
        body.append(circle(400, 180, 52, WHITE) + rect(358, 170, 84, 20, BLACK, 3) +
                    stroke("M364 146 L436 214", RED, 14))
    # Third sign: a warning triangle with an exclamation mark or a lightning bolt.
    body.append(path("M650 100 L740 260 H560Z", YELLOW, f"stroke='{BLACK}' stroke-width='10' "
                                                         f"stroke-linejoin='round'"))
    if v["bolt"]:
        body.append(path("M660 136 L626 200 H652 L636 244 L680 178 H654Z", BLACK))
    else:
        body.append(rect(643, 140, 14, 70, BLACK, 5) + circle(650, 232, 9, BLACK))
    if v["exit"]:
        body.append(rect(300, 290, 200, 80, GREEN, 10) +
                    path("M330 330 l40 -28 v16 h60 v24 h-60 v16Z", WHITE))
    if v["cone"]:
        body.append(path("M70 480 L110 330 H130 L170 480Z", ORANGE) +
                    rect(88, 390, 64, 20, WHITE) + rect(50, 470, 140, 14, ORANGE, 4))
    return "".join(body)


SAFETY_SIGNS = {"board": [NAVY, GREY], "first": [True, False], "no_entry": [True, False],
                "bolt": [True, False], "exit": [True, False], "cone": [True, False]}


def lighthouse(v):
    body = ["<defs><clipPath id='tower'><path d='M520 340 L540 90 H580 L600 340Z'/></clipPath>"
            "</defs>", sky_and_sea(380), path("M380 400 L460 330 H720 L800 400Z", "#7D8794")]
    if v["beam"]:
        body.append(path("M560 70 L800 20 V130Z", "#FFF3B0") + path("M560 70 L330 10 V120Z",
                                                                     "#FFF3B0"))
    # The tower: stripes counted by the variant.
    body.append(path("M520 340 L540 90 H580 L600 340Z", WHITE))
    bands = 3 if v["three"] else 2
    for i in range(bands):
        y = 300 - i * 80
        body.append(f"<rect x='500' y='{y}' width='120' height='36' fill='{v['stripe']}' "
                    f"clip-path='url(#tower)'/>")
    body.append(rect(530, 50, 60, 44, GOLD, 6) + path("M524 50 L560 18 L596 50Z", NAVY))
    if v["buoy"]:
        body.append(path("M140 440 h50 l-8 -50 h-34Z", RED) + rect(156, 374, 18, 20, WHITE))
    if v["boat"]:
        body.append(path("M230 420 H380 L360 456 H250Z", ORANGE) + path("M300 416 V320 L360 410Z",
                                                                          WHITE))
    if v["gulls"]:
        body.append(gull(120, 110) + gull(220, 160))
    return "".join(body)


LIGHTHOUSE = {"stripe": [RED, GREEN], "beam": [True, False], "three": [True, False],
              "buoy": [True, False], "boat": [True, False], "gulls": [True, False]}


def gate_truck(v):
    body = [rect(0, 0, WIDTH, HEIGHT, SKY), rect(0, 400, WIDTH, 100, "#7D8794"),
            "".join(rect(x, 446, 60, 10, WHITE) for x in range(20, 800, 120))]
    # The truck: cab at the left, the container behind it.
    body.append(rect(60, 250, 130, 140, v["cab"], 14) + rect(80, 270, 80, 50, SEA_LIGHT, 6))
    body.append(rect(190, 360, 330, 20, BLACK) + rect(196, 210, 320, 150, v["box"], 4))
    body.append("".join(rect(214 + i * 40, 226, 10, 118, "#00000026") for i in range(8)))
    wheels = [110, 330, 400, 470] if v["wheels"] else [110, 400, 470]
    for x in wheels:
        body.append(circle(x, 396, 30, BLACK) + circle(x, 396, 12, GREY))
    # The gate: barrier and traffic light.
    body.append(rect(600, 300, 40, 100, GREY, 4))
    if v["barrier_up"]:
        body.append(f"<g transform='rotate(70 620 310)'>" + rect(420, 302, 200, 16, RED, 6) +
                    "</g>")
    else:
        body.append(rect(420, 302, 200, 16, RED, 6) + rect(460, 302, 30, 16, WHITE) +
                    rect(530, 302, 30, 16, WHITE))
    body.append(rect(690, 140, 12, 260, GREY) + rect(666, 60, 60, 110, BLACK, 10) +
                circle(696, 88, 18, RED if v["red_light"] else "#5A2A2A") +
                circle(696, 140, 18, "#2A5A36" if v["red_light"] else GREEN))
    if v["booth"]:
        body.append(rect(720, 250, 70, 150, WHITE, 6) + rect(730, 270, 50, 40, SEA_LIGHT, 4) +
                    rect(712, 240, 86, 16, NAVY, 4))
    return "".join(body)


GATE_TRUCK = {"cab": [RED, BLUE], "box": [GREEN, ORANGE], "barrier_up": [True, False],
              "red_light": [True, False], "booth": [True, False], "wheels": [True, False]}


# Set name, drawing, features: the port themes of the game in the order the scene lists them.
SETS = [("pelabuhan", harbour, HARBOUR), ("kapal_kontainer", container_ship, CONTAINER_SHIP),
        ("kapal_tunda", tugboat, TUGBOAT), ("derek_gantri", gantry_crane, GANTRY_CRANE),
        ("derek_truk", mobile_crane, MOBILE_CRANE), ("lapangan_kontainer", container_yard,
                                                     CONTAINER_YARD),
        ("forklift", forklift, FORKLIFT), ("perkakas", toolboard, TOOLBOARD),
        ("alat_pelindung", safety_gear, SAFETY_GEAR), ("rambu", safety_signs, SAFETY_SIGNS),
        ("mercusuar", lighthouse, LIGHTHOUSE), ("gerbang", gate_truck, GATE_TRUCK)]


def variants(name, features):
    """PICTURES_PER_SET feature combinations, every two at least three features apart; a
    fixed shuffle per set spreads the changes over all its features."""
    keys = list(features)
    # A greedy pick can end short (six features hold eight such codes); then another order.
    for attempt in itertools.count():
        codes = list(itertools.product([0, 1], repeat=len(keys)))
        random.Random(f"{name}{attempt}").shuffle(codes)
        chosen = []
        for bits in codes:
            if all(sum(a != b for a, b in zip(bits, other)) >= 3 for other in chosen):
                chosen.append(bits)
        if len(chosen) >= PICTURES_PER_SET:
            return [{k: features[k][b] for k, b in zip(keys, bits)}
                    for bits in chosen[:PICTURES_PER_SET]]


def sprite_name(set_name, index):
    return f"mg_fd_{set_name}_{index + 1}"


def pictures():
    """(sprite name, SVG body) of every picture, set by set."""
    return [(sprite_name(name, i), (lambda d=draw, v=v: d(v)))
            for name, draw, features in SETS
            for i, v in enumerate(variants(name, features))]


def sprite_names():
    return [sprite_name(name, i) for name, _, _ in SETS for i in range(PICTURES_PER_SET)]
