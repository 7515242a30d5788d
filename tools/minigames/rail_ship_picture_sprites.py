#!/usr/bin/env python3
"""Draws the sprites of the train-routing, magnet-ship and find-the-difference minigames as
SVG and renders them to PNG with rsvg-convert, in the flat style of the HUD's sprites.

Pieces the scenes tint (wagons, stations, frames) are white. The find-the-difference pictures
come in sets (tools/minigames/picture_sets.py): one port picture drawn with its features switched
on and off, so that the pictures of one deal differ in a few details only.

    tools/minigames/rail_ship_picture_sprites.py [OUT_DIR]     (default: content/sprites/minigames)
"""
import os
import sys

# The palette and the renderer are the HUD's (tools/hud/flat_sprites.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hud"))
from flat_sprites import (DEEP, FONT, GOLD, GOLD_DARK, GREEN, GREY, LIGHT, NAVY,  # noqa: E402
                          ORANGE, RED, SEA, SEA_LIGHT, TEAL, WHITE, render_all, sprite)
import picture_sets  # noqa: E402

SEA_DEEP = "#2F76A8"
GRASS = "#8CC084"
GRASS_DARK = "#6FA866"
YELLOW = "#F2C94C"
BLUE = "#3D7DD8"


def text(x, y, value, size, color=NAVY, anchor="middle"):
    return (f"<text x='{x}' y='{y}' text-anchor='{anchor}' {FONT} font-size='{size}' "
            f"fill='{color}'>{value}</text>")


# --- Train routing -----------------------------------------------------------------------------
@sprite("mg_train_field", 1920, 1080, 0.25)
def train_field():
    trees = "".join(
        f"<circle cx='{x}' cy='{y}' r='{r}' fill='{GRASS_DARK}'/>"
        for x, y, r in [(90, 160, 50), (160, 210, 36), (1830, 930, 54), (1760, 990, 34),
                        (120, 960, 44), (1840, 150, 40), (980, 1020, 30), (940, 70, 34)])
    return f"<rect width='1920' height='1080' fill='{GRASS}'/>{trees}"


@sprite("mg_train_track", 128, 48)
def train_track():
    # Drawn along x; the scene stretches it between two nodes.
    sleepers = "".join(f"<rect x='{x}' y='6' width='14' height='36' rx='3' fill='#8A6A4A'/>"
                       for x in range(4, 128, 32))
    return (f"<rect x='0' y='10' width='128' height='28' fill='#C9B48F'/>{sleepers}"
            f"<rect x='0' y='14' width='128' height='5' fill='#4A4F5C'/>"
            f"<rect x='0' y='29' width='128' height='5' fill='#4A4F5C'/>")


@sprite("mg_train_loco", 160, 96)
def train_loco():
    # Seen from above, facing right (heading 0).
    return (f"<rect x='6' y='10' width='148' height='76' rx='24' fill='{NAVY}'/>"
            f"<rect x='96' y='20' width='44' height='56' rx='14' fill='{SEA_LIGHT}'/>"
            f"<rect x='20' y='22' width='64' height='52' rx='10' fill='{DEEP}'/>"
            f"<circle cx='148' cy='48' r='8' fill='{GOLD}'/>")


@sprite("mg_train_wagon", 128, 96)
def train_wagon():
    return (f"<rect x='6' y='10' width='116' height='76' rx='14' fill='{WHITE}'/>"
            f"<rect x='18' y='22' width='92' height='52' rx='8' fill='none' "
            f"stroke='#00000030' stroke-width='6'/>")


@sprite("mg_train_station", 220, 200)
def train_station():
    # White: tinted with the station's colour.
    return (f"<rect x='10' y='60' width='200' height='132' rx='20' fill='{WHITE}'/>"
            f"<path d='M0 70 L110 6 L220 70Z' fill='{WHITE}'/>"
            f"<path d='M0 70 L110 6 L220 70Z' fill='#00000022'/>"
            f"<rect x='80' y='110' width='60' height='82' rx='10' fill='#00000030'/>"
            f"<rect x='30' y='96' width='36' height='34' rx='6' fill='#FFFFFF99'/>"
            f"<rect x='154' y='96' width='36' height='34' rx='6' fill='#FFFFFF99'/>")


@sprite("mg_train_node", 96, 96)
def train_node():
    return (f"<circle cx='48' cy='52' r='44' fill='#00000030'/>"
            f"<circle cx='48' cy='48' r='44' fill='{WHITE}'/>"
            f"<circle cx='48' cy='48' r='34' fill='none' stroke='{NAVY}' stroke-width='6'/>")


@sprite("mg_train_switch", 128, 128)
def train_switch():
    # An arrow pointing right (angle 0) on a clear disc: the lane a switch sends trains to.
    return (f"<path d='M20 52 H76 V30 L114 64 L76 98 V76 H20Z' fill='{ORANGE}' "
            f"stroke='{WHITE}' stroke-width='8' stroke-linejoin='round'/>")


@sprite("mg_train_depot", 200, 200)
def train_depot():
    return (f"<rect x='12' y='30' width='176' height='160' rx='22' fill='{NAVY}'/>"
            f"<path d='M40 190 V90 A60 60 0 0 1 160 90 V190Z' fill='{DEEP}'/>" +
            text(100, 74, "DEPO", 34, WHITE))


# --- Effects (both games) ------------------------------------------------------------------
@sprite("mg_fx_correct", 160, 160)
def fx_correct():
    return (f"<circle cx='80' cy='80' r='70' fill='{GREEN}'/>"
            f"<path d='M44 82 L70 108 L118 56' stroke='{WHITE}' stroke-width='16' fill='none' "
            f"stroke-linecap='round' stroke-linejoin='round'/>")


@sprite("mg_fx_wrong", 160, 160)
def fx_wrong():
    return (f"<circle cx='80' cy='80' r='70' fill='{RED}'/>"
            f"<path d='M52 52 L108 108 M108 52 L52 108' stroke='{WHITE}' stroke-width='16' "
            f"stroke-linecap='round'/>")


@sprite("mg_fx_splash", 200, 200)
def fx_splash():
    drops = "".join(f"<circle cx='{x}' cy='{y}' r='{r}' fill='{WHITE}'/>"
                    for x, y, r in [(100, 100, 46), (40, 70, 18), (160, 60, 22), (150, 150, 16),
                                    (50, 150, 20), (100, 26, 14), (100, 176, 12)])
    return f"<circle cx='100' cy='100' r='80' fill='{SEA_LIGHT}'/>{drops}"


@sprite("mg_fd_backdrop", 16, 16)
def fd_backdrop():
    return "<rect width='16' height='16' fill='#D6E6F2'/>"


# --- Magnet ship -------------------------------------------------------------------------------
@sprite("mg_ship_sea", 1920, 1080, 0.25)
def ship_sea():
    waves = "".join(
        f"<path d='M{x} {y} q30 -16 60 0 t60 0' stroke='{SEA_LIGHT}' stroke-width='8' "
        f"fill='none' stroke-linecap='round'/>"
        for x, y in [(120, 140), (600, 90), (1300, 160), (1700, 420), (300, 520), (900, 640),
                     (1500, 820), (200, 940), (1100, 980), (760, 330)])
    return f"<rect width='1920' height='1080' fill='{SEA}'/>{waves}"


@sprite("mg_ship_boat", 200, 96)
def ship_boat():
    # A cargo ship from above, bow to the right (heading 0).
    boxes = "".join(f"<rect x='{x}' y='{y}' width='26' height='22' rx='3' fill='{c}'/>"
                    for x, y, c in [(46, 24, RED), (76, 24, GOLD), (106, 24, GREEN),
                                    (46, 50, SEA_LIGHT), (76, 50, ORANGE), (106, 50, RED)])
    return (f"<path d='M8 14 H140 Q196 48 140 82 H8 Q2 48 8 14Z' fill='{WHITE}' "
            f"stroke='{NAVY}' stroke-width='6'/>"
            f"<rect x='14' y='26' width='26' height='44' rx='6' fill='{NAVY}'/>{boxes}")


@sprite("mg_ship_tug", 160, 96)
def ship_tug():
    return (f"<path d='M8 18 H100 Q156 48 100 78 H8 Q2 48 8 18Z' fill='{ORANGE}' "
            f"stroke='{NAVY}' stroke-width='6'/>"
            f"<rect x='30' y='30' width='50' height='36' rx='8' fill='{WHITE}'/>"
            f"<circle cx='100' cy='48' r='10' fill='{NAVY}'/>")


@sprite("mg_ship_magnet", 128, 128)
def ship_magnet():
    return (f"<circle cx='64' cy='68' r='58' fill='#00000030'/>"
            f"<circle cx='64' cy='64' r='58' fill='{WHITE}'/>"
            f"<path d='M36 34 V68 A28 28 0 0 0 92 68 V34' stroke='{RED}' stroke-width='22' "
            f"fill='none'/>"
            f"<rect x='25' y='26' width='22' height='16' fill='{GREY}'/>"
            f"<rect x='81' y='26' width='22' height='16' fill='{GREY}'/>")


@sprite("mg_ship_coin", 96, 96)
def ship_coin():
    return (f"<circle cx='48' cy='52' r='42' fill='{GOLD_DARK}'/>"
            f"<circle cx='48' cy='46' r='42' fill='{GOLD}'/>"
            f"<circle cx='48' cy='46' r='30' fill='none' stroke='#FFE08A' stroke-width='6'/>" +
            text(48, 62, "$", 44, GOLD_DARK))


@sprite("mg_ship_rock", 128, 128)
def ship_rock():
    return (f"<path d='M20 80 L30 36 L66 14 L104 30 L116 76 L92 110 L40 112Z' fill='#7D8794' "
            f"stroke='#5A6270' stroke-width='6' stroke-linejoin='round'/>"
            f"<path d='M40 46 L66 30 L88 40' stroke='#A4ACB8' stroke-width='8' fill='none' "
            f"stroke-linecap='round'/>")


@sprite("mg_ship_pier", 96, 96)
def ship_pier():
    # Nine-slice: a concrete block with a dark rim.
    return (f"<rect x='2' y='2' width='92' height='92' rx='12' fill='#5A6270'/>"
            f"<rect x='10' y='10' width='76' height='76' rx='8' fill='#B9C0CB'/>")


@sprite("mg_ship_parking", 96, 96)
def ship_parking():
    # Nine-slice: a dashed frame; the scene tints it.
    return (f"<rect x='6' y='6' width='84' height='84' rx='18' fill='#FFFFFF40' "
            f"stroke='{WHITE}' stroke-width='8' stroke-dasharray='18 12'/>")


@sprite("mg_ship_line", 64, 16)
def ship_line():
    return f"<rect x='0' y='3' width='64' height='10' rx='5' fill='{WHITE}'/>"


# --- Find the difference -------------------------------------------------------------------
for _name, _draw in picture_sets.pictures():
    sprite(_name, picture_sets.WIDTH, picture_sets.HEIGHT, 0.6)(_draw)
HARBOUR = picture_sets.variants("pelabuhan", picture_sets.HARBOUR)


@sprite("mg_fd_correct", 160, 100)
def fd_correct():
    return (f"<rect width='160' height='100' rx='12' fill='{GREEN}'/>"
            f"<path d='M50 52 L72 74 L112 30' stroke='{WHITE}' stroke-width='14' fill='none' "
            f"stroke-linecap='round' stroke-linejoin='round'/>")


@sprite("mg_fd_wrong", 160, 100)
def fd_wrong():
    return (f"<rect width='160' height='100' rx='12' fill='{RED}'/>"
            f"<path d='M58 28 L102 72 M102 28 L58 72' stroke='{WHITE}' stroke-width='14' "
            f"stroke-linecap='round'/>")


# --- Tutorial pages ----------------------------------------------------------------------------
def page(title, lines, art):
    # The panel around the page names the game: the page has a heading of its own and lines
    # large enough to read on a phone (the page is shown about 1000 units wide).
    rows = "".join(text(900, 330 + i * 96, line, 58, NAVY, "start")
                   for i, line in enumerate(lines))
    return (f"<rect width='1600' height='900' rx='40' fill='{LIGHT}'/>"
            f"<g transform='translate(40 170) scale(0.88)'>{art}</g>" +
            text(900, 220, title, 74, TEAL, "start") + rows)


def frame(body):
    return f"<rect width='920' height='640' rx='30' fill='{WHITE}'/>{body}"


def train_art(arrow_angle):
    return frame(
        f"<rect x='0' y='0' width='920' height='640' rx='30' fill='{GRASS}'/>"
        f"<rect x='100' y='300' width='720' height='36' fill='#C9B48F'/>"
        f"<rect x='440' y='300' width='36' height='260' fill='#C9B48F'/>"
        f"<circle cx='458' cy='318' r='60' fill='{WHITE}'/>"
        f"<g transform='rotate({arrow_angle} 458 318) translate(394 254)'>"
        f"<path d='M20 52 H76 V30 L114 64 L76 98 V76 H20Z' fill='{ORANGE}' stroke='{WHITE}' "
        f"stroke-width='8'/></g>"
        f"<rect x='40' y='240' width='120' height='150' rx='16' fill='{RED}'/>"
        f"<rect x='398' y='520' width='120' height='110' rx='16' fill='{BLUE}'/>"
        f"<rect x='700' y='282' width='110' height='72' rx='20' fill='{NAVY}'/>"
        f"<rect x='620' y='286' width='70' height='64' rx='12' fill='{RED}'/>")


def ship_art():
    return frame(
        f"<rect width='920' height='640' rx='30' fill='{SEA}'/>"
        f"<circle cx='700' cy='140' r='56' fill='{WHITE}'/>"
        f"<path d='M672 110 V146 A28 28 0 0 0 728 146 V110' stroke='{RED}' stroke-width='20' "
        f"fill='none'/>"
        f"<line x1='330' y1='380' x2='680' y2='170' stroke='{WHITE}' stroke-width='10' "
        f"stroke-dasharray='20 14'/>"
        f"<g transform='translate(230 330) rotate(-30 100 48)'>"
        f"<path d='M8 14 H140 Q196 48 140 82 H8 Q2 48 8 14Z' fill='{WHITE}' stroke='{NAVY}' "
        f"stroke-width='6'/></g>"
        f"<rect x='620' y='440' width='240' height='160' rx='20' fill='#FFFFFF40' "
        f"stroke='{WHITE}' stroke-width='8' stroke-dasharray='18 12'/>" +
        text(740, 540, "P", 80, WHITE) +
        f"<circle cx='520' cy='300' r='34' fill='{GOLD}'/>"
        f"<path d='M100 520 L130 460 L190 450 L220 520Z' fill='#7D8794'/>")


def fd_art():
    return frame(
        f"<g transform='translate(230 20) scale(0.58)'>{picture_sets.harbour(HARBOUR[0])}</g>"
        + "".join(f"<g transform='translate({20 + i * 225} 330) scale(0.26)'>"
                  f"{picture_sets.harbour(HARBOUR[[3, 0, 5, 2][i]])}</g>" for i in range(4))
        + f"<rect x='243' y='328' width='214' height='134' rx='10' fill='none' "
          f"stroke='{GREEN}' stroke-width='10'/>" + text(460, 560, "Mana yang sama?", 48))


TUTORIALS = {
    "mg_tut_train_1": ("Antar keretanya", ["Warna gerbong =", "warna stasiun", "tujuannya."],
                       train_art(0)),
    "mg_tut_train_2": ("Ketuk wesel", ["Panah oranye", "memindah jalur.", "Tepat: +50, kombo",
                                       "Salah: -30"], train_art(90)),
    "mg_tut_ship_1": ("Tahan layar", ["Magnet terdekat", "menarik kapal.", "Lepas: kapal",
                                      "jalan lurus."], ship_art()),
    "mg_tut_ship_2": ("Sandarkan", ["Zona P: +100", "Koin: +50", "Batu atau keluar",
                                    "peta: -50"], ship_art()),
    "mg_tut_fd_1": ("Cari yang sama", ["Pilih gambar di", "bawah yang sama", "persis.",
                                       "Tepat: +100"], fd_art()),
    "mg_tut_fd_2": ("Teliti!", ["Yang lain beda", "sedikit: warna,", "tanda, peti kemas.",
                                "Salah: -50, -5 detik"], fd_art()),
}
for _name, (_title, _lines, _art) in TUTORIALS.items():
    sprite(_name, 1600, 900, 0.6)(lambda t=_title, l=_lines, a=_art: page(t, l, a))


if __name__ == "__main__":
    render_all("minigames")
