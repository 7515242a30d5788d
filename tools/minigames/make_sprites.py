#!/usr/bin/env python3
"""Draws the minigames' sprites as SVG and renders them to PNG with rsvg-convert.

The flat style and palette of the HUD's sprites (tools/hud/make_sprites.py): rounded shapes,
white glyphs that the scenes tint, port pictures for the blocks and the backgrounds. The
tutorial pages are drawn at 1600 x 900 units and rendered at 960 x 540 pixels.

    tools/minigames/make_sprites.py [OUT_DIR]     (default: content/sprites/minigames)
"""
import os
import sys

# The palette and the renderer are the HUD's (tools/hud/flat_sprites.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hud"))
from flat_sprites import (FONT, GOLD, GREEN, GREY, INK, LIGHT, NAVY, ORANGE, RED,  # noqa: E402
                          SEA, SEA_LIGHT, TEAL, WHITE, glyph, render_all, sprite)


# The puzzle's piece colours (colour schemes 0 to 3 of the field).
PIECE = ["#E53B3B", "#4F8CC1", "#91C93B", "#FFD511"]


# --- Glyphs (white, tinted by the scenes) ---------------------------------------------------
@sprite("mg_icon_pause", 128, 128, 0.75)
def icon_pause():
    return f"<g fill='{WHITE}'><rect x='30' y='22' width='24' height='84' rx='8'/>" \
           f"<rect x='74' y='22' width='24' height='84' rx='8'/></g>"


@sprite("mg_icon_play", 128, 128, 0.75)
def icon_play():
    return f"<path d='M38 20 L108 64 L38 108 Z' fill='{WHITE}' stroke='{WHITE}' " \
           f"stroke-width='10' stroke-linejoin='round'/>"


@sprite("mg_icon_retry", 128, 128, 0.75)
def icon_retry():
    return glyph("<path d='M100 64 A36 36 0 1 1 88 37'/>") + \
        f"<path d='M76 18 L106 30 L84 56 Z' fill='{WHITE}'/>"


@sprite("mg_icon_exit", 128, 128, 0.75)
def icon_exit():
    return glyph("<path d='M58 22 H28 V106 H58'/><path d='M52 64 H108 M86 42 L108 64 L86 86'/>")


@sprite("mg_icon_refresh", 128, 128, 0.75)
def icon_refresh():
    return glyph("<path d='M98 50 A38 38 0 0 0 28 46'/><path d='M30 78 A38 38 0 0 0 100 82'/>") + \
        f"<path d='M104 22 L104 56 L72 50 Z' fill='{WHITE}'/>" \
        f"<path d='M24 106 L24 72 L56 78 Z' fill='{WHITE}'/>"


@sprite("mg_icon_star", 128, 128, 0.75)
def icon_star():
    return (f"<path d='M64 10 L80 46 L118 48 L88 72 L98 110 L64 88 L30 110 L40 72 L10 48 "
            f"L48 46 Z' fill='{WHITE}' stroke='{WHITE}' stroke-width='6' "
            f"stroke-linejoin='round'/>")


@sprite("mg_icon_drop", 128, 128, 0.75)
def icon_drop():
    return glyph("<path d='M64 14 V70 M40 48 L64 72 L88 48'/>") + \
        f"<rect x='22' y='86' width='84' height='28' rx='8' fill='{WHITE}'/>"


@sprite("mg_icon_wrong", 256, 256, 0.75)
def icon_wrong():
    return (f"<circle cx='128' cy='134' r='112' fill='#A8362E'/>"
            f"<circle cx='128' cy='124' r='112' fill='{RED}'/>"
            f"<path d='M84 80 L172 168 M172 80 L84 168' stroke='{WHITE}' stroke-width='30' "
            f"stroke-linecap='round'/>")


# --- Puzzle ------------------------------------------------------------------------------------
@sprite("mg_tile", 96, 96)
def tile():
    # One square of a piece or of the field, white so that the colour tables tint it; the
    # lower band is darker through transparency, so every colour gets the same bevel.
    return (f"<rect x='3' y='3' width='90' height='90' rx='16' fill='{WHITE}' "
            f"fill-opacity='0.78'/>"
            f"<rect x='3' y='3' width='90' height='80' rx='16' fill='{WHITE}'/>"
            f"<rect x='16' y='14' width='34' height='10' rx='5' fill='{WHITE}' "
            f"fill-opacity='0.6'/>")


@sprite("mg_puzzle_bg", 1920, 1080, 0.5)
def puzzle_bg():
    body = f"<rect width='1920' height='1080' fill='{NAVY}'/>"
    for i in range(0, 1920, 120):
        body += f"<rect x='{i}' y='0' width='60' height='1080' fill='#FFFFFF' fill-opacity='0.03'/>"
    colours = [RED, SEA, GREEN, GOLD, ORANGE, TEAL]
    for k in range(14):
        x = 40 + (k * 137) % 1840
        y = 820 + (k % 3) * 70
        body += (f"<rect x='{x}' y='{y}' width='120' height='56' rx='6' "
                 f"fill='{colours[k % 6]}' fill-opacity='0.18'/>")
    return body


# --- Totem ---------------------------------------------------------------------------------------
def container(colour, ribs=True, label=None):
    body = (f"<rect x='6' y='10' width='228' height='104' rx='10' fill='#00000030'/>"
            f"<rect x='6' y='4' width='228' height='104' rx='10' fill='{colour}'/>"
            f"<rect x='6' y='4' width='228' height='16' rx='8' fill='#FFFFFF' fill-opacity='0.25'/>")
    if ribs:
        for x in range(30, 220, 22):
            body += f"<rect x='{x}' y='24' width='8' height='72' rx='4' fill='#000000' " \
                    f"fill-opacity='0.14'/>"
    if label:
        body += (f"<rect x='70' y='38' width='100' height='40' rx='8' fill='{WHITE}' "
                 f"fill-opacity='0.9'/><text x='120' y='68' text-anchor='middle' {FONT} "
                 f"font-size='28' fill='{INK}'>{label}</text>")
    return body


@sprite("mg_block_container_red", 240, 120)
def block_red():
    return container(RED)


@sprite("mg_block_container_blue", 240, 120)
def block_blue():
    return container(SEA, label="40FT")


@sprite("mg_block_container_green", 240, 120)
def block_green():
    return container(GREEN)


@sprite("mg_block_container_orange", 240, 120)
def block_orange():
    return container(ORANGE, label="20FT")


@sprite("mg_block_crate", 240, 120)
def block_crate():
    wood = "#C98B4B"
    return (f"<rect x='6' y='10' width='228' height='104' rx='8' fill='#00000030'/>"
            f"<rect x='6' y='4' width='228' height='104' rx='8' fill='{wood}'/>"
            f"<rect x='18' y='16' width='204' height='80' rx='4' fill='none' stroke='#8A5A2B' "
            f"stroke-width='8'/><path d='M22 20 L218 92 M218 20 L22 92' stroke='#8A5A2B' "
            f"stroke-width='8'/>")


@sprite("mg_block_barrels", 240, 120)
def block_barrels():
    body = f"<rect x='6' y='96' width='228' height='18' rx='6' fill='#00000030'/>"
    for x in (10, 84, 158):
        body += (f"<rect x='{x}' y='8' width='72' height='100' rx='14' fill='{TEAL}'/>"
                 f"<rect x='{x}' y='30' width='72' height='8' fill='#0F7F85'/>"
                 f"<rect x='{x}' y='76' width='72' height='8' fill='#0F7F85'/>")
    return body


@sprite("mg_totem_bg", 1920, 1080, 0.5)
def totem_bg():
    body = (f"<rect width='1920' height='1080' fill='{SEA_LIGHT}'/>"
            f"<circle cx='1800' cy='330' r='70' fill='{GOLD}' fill-opacity='0.8'/>"
            f"<rect y='700' width='1920' height='380' fill='{SEA}'/>"
            f"<rect y='790' width='1920' height='290' fill='{GREY}'/>"
            f"<rect y='790' width='1920' height='16' fill='{GOLD}'/>")
    for x in range(60, 1920, 260):
        body += f"<rect x='{x}' y='1040' width='120' height='12' rx='6' fill='#FFFFFF' " \
                f"fill-opacity='0.3'/>"
    return body


# --- Tutorial pages -------------------------------------------------------------------------
def page(title, body, caption):
    return (f"<rect width='1600' height='900' rx='40' fill='{LIGHT}'/>"
            f"<rect width='1600' height='130' rx='40' fill='{NAVY}'/>"
            f"<rect y='90' width='1600' height='40' fill='{NAVY}'/>"
            f"<text x='800' y='88' text-anchor='middle' {FONT} font-size='60' "
            f"fill='{WHITE}'>{title}</text>{body}"
            f"<text x='800' y='845' text-anchor='middle' {FONT} font-size='54' "
            f"fill='{INK}'>{caption}</text>")


def mini_grid(x0, y0, cell, filled, n=6):
    body = ""
    for r in range(n):
        for c in range(n):
            colour = filled.get((r, c), "#D5DCE6")
            body += (f"<rect x='{x0 + c * cell + 3}' y='{y0 + r * cell + 3}' "
                     f"width='{cell - 6}' height='{cell - 6}' rx='10' fill='{colour}'/>")
    return body


def finger(x, y):
    return (f"<circle cx='{x}' cy='{y}' r='46' fill='{ORANGE}' fill-opacity='0.35'/>"
            f"<circle cx='{x}' cy='{y}' r='22' fill='{ORANGE}'/>")


def arrow(x1, y1, x2, y2):
    return (f"<path d='M{x1} {y1} L{x2} {y2}' stroke='{ORANGE}' stroke-width='16' "
            f"stroke-linecap='round' stroke-dasharray='4 30'/>")


@sprite("mg_tut_puzzle_1", 1600, 900, 0.6)
def tut_puzzle_1():
    filled = {(5, c): PIECE[1] for c in range(6)}
    filled.update({(4, 0): PIECE[2], (4, 1): PIECE[2]})
    piece = "".join(f"<rect x='{1130 + dx * 90}' y='{300 + dy * 90}' width='84' height='84' "
                    f"rx='12' fill='{PIECE[0]}'/>" for dx, dy in [(0, 0), (1, 0), (0, 1)])
    return page("Seret balok ke papan",
                mini_grid(240, 190, 90, filled) + piece + arrow(1150, 380, 880, 420) +
                finger(1180, 360),
                "Letakkan balok di kotak yang masih kosong")


@sprite("mg_tut_puzzle_2", 1600, 900, 0.6)
def tut_puzzle_2():
    filled = {(2, c): PIECE[3] for c in range(6)}
    body = mini_grid(240, 190, 90, filled)
    body += (f"<rect x='236' y='366' width='548' height='88' rx='14' fill='none' "
             f"stroke='{GREEN}' stroke-width='10'/>"
             f"<text x='1150' y='380' text-anchor='middle' {FONT} font-size='80' "
             f"fill='{GREEN}'>+100</text>"
             f"<text x='1150' y='480' text-anchor='middle' {FONT} font-size='44' "
             f"fill='{INK}'>lalu +110, +120 ...</text>")
    return page("Penuhi baris atau kolom", body,
                "Baris atau kolom yang penuh hilang dan memberi poin")


@sprite("mg_tut_puzzle_3", 1600, 900, 0.6)
def tut_puzzle_3():
    body = (f"<circle cx='520' cy='450' r='150' fill='{TEAL}'/>"
            f"<g transform='translate(424 354) scale(1.5)'>"
            f"<path d='M98 50 A38 38 0 0 0 28 46' fill='none' stroke='{WHITE}' "
            f"stroke-width='12' stroke-linecap='round'/>"
            f"<path d='M30 78 A38 38 0 0 0 100 82' fill='none' stroke='{WHITE}' "
            f"stroke-width='12' stroke-linecap='round'/>"
            f"<path d='M104 22 L104 56 L72 50 Z' fill='{WHITE}'/>"
            f"<path d='M24 106 L24 72 L56 78 Z' fill='{WHITE}'/></g>"
            f"<text x='1080' y='400' text-anchor='middle' {FONT} font-size='50' "
            f"fill='{INK}'>Ganti balok: -30 poin</text>"
            f"<text x='1080' y='500' text-anchor='middle' {FONT} font-size='50' "
            f"fill='{RED}'>Tidak muat di mana pun?</text>"
            f"<text x='1080' y='570' text-anchor='middle' {FONT} font-size='50' "
            f"fill='{RED}'>Permainan selesai</text>")
    return page("Tombol ganti", body, "Selesaikan sebanyak mungkin sebelum waktu habis")


def totem_column(x, base_y, target, stacked, colour):
    body = ""
    for n in range(target):
        y = base_y - (n + 1) * 92
        if n < stacked:
            body += (f"<rect x='{x}' y='{y}' width='200' height='84' rx='10' fill='{colour}'/>"
                     f"<rect x='{x}' y='{y}' width='200' height='14' rx='7' fill='#FFFFFF' "
                     f"fill-opacity='0.3'/>")
        else:
            body += (f"<rect x='{x}' y='{y}' width='200' height='84' rx='10' fill='#80808080' "
                     f"stroke='{GREY}' stroke-width='4' stroke-dasharray='14 10'/>")
    return body


@sprite("mg_tut_totem_1", 1600, 900, 0.6)
def tut_totem_1():
    body = (totem_column(330, 700, 2, 1, RED) + totem_column(700, 700, 3, 1, SEA) +
            totem_column(1070, 700, 5, 2, GREEN) +
            f"<rect x='250' y='712' width='1100' height='14' rx='7' fill='{GREY}'/>")
    return page("Isi setiap garis abu-abu", body,
                "Ketuk tombol di bawah kolom: satu ketukan, satu peti")


@sprite("mg_tut_totem_2", 1600, 900, 0.6)
def tut_totem_2():
    body = (totem_column(330, 700, 1, 1, RED) + totem_column(700, 700, 3, 3, SEA) +
            totem_column(1070, 700, 4, 4, GREEN) +
            f"<rect x='250' y='712' width='1100' height='14' rx='7' fill='{GREY}'/>"
            f"<text x='800' y='250' text-anchor='middle' {FONT} font-size='80' "
            f"fill='{GREEN}'>+100</text>")
    return page("Tiga kolom pas = poin", body, "Soal berikutnya datang; beruntun: +110, +120 ...")


@sprite("mg_tut_totem_3", 1600, 900, 0.6)
def tut_totem_3():
    body = (totem_column(515, 700, 2, 2, RED) +
            f"<rect x='515' y='424' width='200' height='84' rx='10' fill='{RED}' "
            f"fill-opacity='0.5'/>"
            f"<circle cx='1060' cy='470' r='130' fill='{RED}'/>"
            f"<path d='M1010 420 L1110 520 M1110 420 L1010 520' stroke='{WHITE}' "
            f"stroke-width='30' stroke-linecap='round'/>"
            f"<rect x='430' y='712' width='380' height='14' rx='7' fill='{GREY}'/>")
    return page("Jangan kelebihan!", body, "Satu ketukan terlalu banyak: soal gagal, beruntun hilang")


if __name__ == "__main__":
    render_all("minigames")
