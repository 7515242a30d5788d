#!/usr/bin/env python3
"""Draws the large pictures: the title screen's harbour at dawn and the game's name
(title_logo, set in Noto Sans when rendered), and the area map of the trip
window, with a preview of each destination (preview_kantor, preview_docks) cut from the map.

    tools/art/pictures.py [--out content/sprites/title]

Flat shapes with the same dark outline as the portraits and logos; the title picture leaves
the upper middle of the sky calm for the game's name and the sign-in form.
"""

import argparse
import os
import random

from svgpng import render

INK = "#1b1b1b"


def stroke(width=6):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def rect(x, y, w, h, fill, width=6, rx=0):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" {stroke(width)}/>'


def container(x, y, w, h, fill, width=5):
    """A shipping container side: box and vertical ribs."""
    ribs = "".join(
        f'<line x1="{x + i * w / 8:.1f}" y1="{y + 6}" x2="{x + i * w / 8:.1f}" y2="{y + h - 6}" '
        f'stroke="{INK}" stroke-opacity="0.35" stroke-width="3"/>'
        for i in range(1, 8)
    )
    return rect(x, y, w, h, fill, width, rx=3) + ribs


CONTAINER_COLOURS = ["#e74c3c", "#2f80ed", "#27ae60", "#f39c12", "#16a085", "#8e44ad", "#d35400"]


def container_stack(rng, x0, y_base, columns, rows, w=120, h=52):
    parts = []
    for c in range(columns):
        height = rng.randint(max(1, rows - 1), rows)
        for r in range(height):
            parts.append(container(x0 + c * w, y_base - (r + 1) * h, w, h, rng.choice(CONTAINER_COLOURS)))
    return "".join(parts)


def cloud(x, y, s):
    return (f'<g transform="translate({x} {y}) scale({s})" fill="#fff" {stroke(6 / s)}>'
            '<path d="M0 60 Q0 20 40 24 Q52 -10 96 4 Q130 -16 150 24 Q196 20 190 60 Z"/></g>')


def gull(x, y, s=1.0):
    return (f'<path d="M{x} {y} q{12 * s} {-14 * s} {24 * s} 0 q{12 * s} {-14 * s} {24 * s} 0" '
            f'fill="none" {stroke(4)}/>')


def waves(rng, y0, y1, count, colour="#ffffff", opacity=0.55):
    parts = []
    for _ in range(count):
        x = rng.uniform(0, 1920)
        y = rng.uniform(y0, y1)
        w = rng.uniform(30, 70)
        parts.append(f'<path d="M{x:.0f} {y:.0f} q{w / 2:.0f} -10 {w:.0f} 0" fill="none" '
                     f'stroke="{colour}" stroke-opacity="{opacity}" stroke-width="4" stroke-linecap="round"/>')
    return "".join(parts)


def gantry_crane(x, quay_y, colour):
    """A ship-to-shore crane standing on the quay at x, its boom reaching out to the right."""
    legs = (
        f'<path d="M{x} {quay_y} L{x + 40} 360 M{x + 220} {quay_y} L{x + 180} 360" fill="none" '
        f'stroke="{INK}" stroke-width="26" stroke-linecap="round"/>'
        f'<path d="M{x} {quay_y} L{x + 40} 360 M{x + 220} {quay_y} L{x + 180} 360" fill="none" '
        f'stroke="{colour}" stroke-width="14" stroke-linecap="round"/>'
        f'<path d="M{x + 20} 560 L{x + 200} 560 M{x + 32} 460 L{x + 190} 460" fill="none" '
        f'stroke="{INK}" stroke-width="16"/>'
        f'<path d="M{x + 20} 560 L{x + 200} 560 M{x + 32} 460 L{x + 190} 460" fill="none" '
        f'stroke="{colour}" stroke-width="6"/>'
    )
    boom = rect(x - 120, 330, 980, 34, colour)
    truss = "".join(
        f'<line x1="{x - 100 + i * 60}" y1="334" x2="{x - 70 + i * 60}" y2="360" stroke="{INK}" '
        f'stroke-opacity="0.5" stroke-width="4"/>'
        for i in range(16)
    )
    house = rect(x + 10, 270, 200, 62, "#f4f4f4") + rect(x + 150, 284, 44, 30, "#9ddadb", 4)
    apex = (f'<path d="M{x + 110} 330 L{x + 110} 200 L{x + 840} 330" fill="none" {stroke(6)}/>'
            f'<path d="M{x + 110} 200 L{x - 100} 330" fill="none" {stroke(6)}/>')
    trolley = rect(x + 560, 360, 70, 26, "#f4f4f4", 5)
    cables = (f'<line x1="{x + 578}" y1="386" x2="{x + 572}" y2="520" {stroke(4)}/>'
              f'<line x1="{x + 612}" y1="386" x2="{x + 618}" y2="520" {stroke(4)}/>')
    load = rect(x + 540, 516, 110, 12, "#f1c40f", 4) + container(x + 536, 528, 118, 50, "#2f80ed")
    return apex + legs + boom + truss + house + trolley + cables + load


def ship(rng, x, waterline):
    hull = (f'<path d="M{x} {waterline - 110} L{x + 960} {waterline - 110} L{x + 920} {waterline + 30} '
            f'L{x + 40} {waterline + 30} Z" fill="#1f3a5f" {stroke()}/>'
            f'<path d="M{x + 22} {waterline} L{x + 936} {waterline} L{x + 920} {waterline + 30} '
            f'L{x + 40} {waterline + 30} Z" fill="#c0392b" {stroke(5)}/>'
            f'<line x1="{x + 10}" y1="{waterline - 84}" x2="{x + 950}" y2="{waterline - 84}" '
            f'stroke="#fff" stroke-width="6"/>')
    cargo = container_stack(rng, x + 40, waterline - 110, 6, 3, w=110, h=46)
    bridge = (rect(x + 740, waterline - 300, 170, 190, "#f4f4f4")
              + "".join(rect(x + 756 + i * 38, waterline - 282, 26, 22, "#9ddadb", 4) for i in range(4))
              + rect(x + 800, waterline - 360, 44, 60, "#e74c3c")
              + rect(x + 796, waterline - 372, 52, 14, INK, 3))
    return hull + cargo + bridge


def tug(x, y):
    return (f'<path d="M{x} {y} L{x + 240} {y} L{x + 210} {y + 54} L{x + 24} {y + 54} Z" '
            f'fill="#e74c3c" {stroke()}/>'
            + rect(x + 60, y - 60, 110, 60, "#f4f4f4")
            + rect(x + 78, y - 48, 30, 22, "#9ddadb", 4) + rect(x + 122, y - 48, 30, 22, "#9ddadb", 4)
            + rect(x + 100, y - 100, 30, 40, "#f39c12")
            + f'<circle cx="{x + 230}" cy="{y + 14}" r="14" fill="#333" {stroke(4)}/>')


def lighthouse(x, base):
    return (f'<path d="M{x - 18} {base} L{x - 10} {base - 120} L{x + 10} {base - 120} L{x + 18} {base} Z" '
            f'fill="#f4f4f4" {stroke(4)}/>'
            f'<path d="M{x - 14} {base - 40} L{x + 14} {base - 40} L{x + 12} {base - 70} L{x - 12} {base - 70} Z" '
            f'fill="#e74c3c" {stroke(3)}/>'
            + rect(x - 13, base - 140, 26, 20, "#ffd56b", 4)
            + f'<path d="M{x - 16} {base - 140} L{x} {base - 158} L{x + 16} {base - 140} Z" fill="#e74c3c" {stroke(4)}/>')


def title_svg():
    rng = random.Random(7)
    sky = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#5aa9e6"/><stop offset="0.7" stop-color="#ffd9a0"/>'
           '<stop offset="1" stop-color="#ffb86b"/></linearGradient>'
           '<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#3aa6d9"/><stop offset="1" stop-color="#15609a"/></linearGradient>'
           '<radialGradient id="glow"><stop offset="0" stop-color="#fff3c4" stop-opacity="0.9"/>'
           '<stop offset="1" stop-color="#fff3c4" stop-opacity="0"/></radialGradient>')
    horizon = 620
    quay_y = 800
    parts = [f"<defs>{sky}</defs>",
             '<rect width="1920" height="1080" fill="url(#sky)"/>',
             '<circle cx="1480" cy="560" r="260" fill="url(#glow)"/>',
             f'<circle cx="1480" cy="560" r="96" fill="#ffd56b" {stroke(6)}/>',
             cloud(140, 120, 1.3), cloud(1560, 90, 1.1), cloud(1180, 230, 0.8),
             gull(420, 200), gull(480, 240, 0.8), gull(1330, 330, 0.9),
             f'<path d="M0 {horizon} Q160 560 320 600 Q420 570 520 {horizon} Z" fill="#5a8f7b" {stroke(5)}/>',
             lighthouse(300, 592),
             f'<rect y="{horizon}" width="1920" height="{1080 - horizon}" fill="url(#sea)"/>',
             f'<line x1="0" y1="{horizon}" x2="1920" y2="{horizon}" {stroke(5)}/>',
             waves(rng, horizon + 20, 780, 26),
             ship(rng, 920, 810),
             waves(rng, 850, 1060, 30),
             # The quay: deck, front face, bollards, and a stack of boxes waiting.
             f'<path d="M0 {quay_y} L1040 {quay_y} L1040 {quay_y + 90} L0 {quay_y + 90} Z" fill="#c9c2b4" {stroke()}/>',
             f'<path d="M0 {quay_y + 40} L1040 {quay_y + 40} L1040 {quay_y + 90} L0 {quay_y + 90} Z" fill="#8c8577" {stroke(5)}/>',
             "".join(f'<rect x="{x}" y="{quay_y - 22}" width="26" height="24" rx="8" fill="#333" {stroke(4)}/>'
                     for x in (880, 990)),
             "".join(f'<line x1="{x}" y1="{quay_y + 40}" x2="{x}" y2="{quay_y + 90}" stroke="{INK}" '
                     f'stroke-opacity="0.4" stroke-width="4"/>' for x in range(80, 1040, 120)),
             container_stack(rng, 30, quay_y, 4, 3),
             gantry_crane(560, quay_y, "#e74c3c"),
             tug(1260, 930),
             waves(rng, 1000, 1070, 10)]
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">{"".join(parts)}</svg>'


# Parts of the area map that preview each destination in the trip window (x, y, w, h).
PREVIEWS = {"preview_kantor": (0, 0, 720, 405), "preview_docks": (300, 330, 800, 450)}


def title_logo_svg():
    """The game's name for the title screen: an anchor and DERMAGA in heavy outlined letters."""
    anchor = (f'<g transform="translate(150 180)" fill="none" {stroke(0)}>'
              f'<circle cx="0" cy="-110" r="26" stroke="{INK}" stroke-width="30"/>'
              f'<circle cx="0" cy="-110" r="26" stroke="#ffd56b" stroke-width="14"/>'
              + "".join(f'<path d="M0 -84 L0 120 M-70 -50 L70 -50 M-110 40 Q-100 120 0 124 Q100 120 110 40" '
                        f'stroke="{c}" stroke-width="{w}" stroke-linecap="round"/>'
                        for c, w in ((INK, 46), ("#ffd56b", 26)))
              + f'<path d="M-130 60 L-110 30 L-86 62 M86 62 L110 30 L130 60" stroke="{INK}" '
              f'stroke-width="14" stroke-linejoin="round" stroke-linecap="round"/></g>')
    letters = ('<text x="330" y="250" font-family="Noto Sans" font-weight="bold" font-size="200" '
               'textLength="1120" lengthAdjust="spacingAndGlyphs" '
               'letter-spacing="8" fill="#ffffff" stroke="{ink}" stroke-width="{w}" '
               'stroke-linejoin="round" paint-order="stroke">DERMAGA</text>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1500 360">'
            f'{anchor}{letters.format(ink="#1f3a5f", w=36)}{letters.format(ink=INK, w=12)}</svg>')


def area_map_svg(view=(0, 0, 1600, 900)):
    """The harbour from above: the office by the road, the container yard and the berth."""
    rng = random.Random(3)
    parts = [
        '<rect width="1600" height="900" fill="#2f9fd8"/>',
        waves(rng, 20, 880, 60, opacity=0.4),
        # Land: the terminal area, and the town side with the office.
        f'<path d="M0 0 L1600 0 L1600 330 L1040 330 L1040 520 L0 520 Z" fill="#a9cf8f" {stroke()}/>',
        f'<path d="M300 330 L1600 330 L1600 520 L1040 520 L1040 700 L300 700 Z" fill="#c9c2b4" {stroke()}/>',
        # Quay edge and bollards along the berth.
        f'<line x1="300" y1="700" x2="1040" y2="700" stroke="#f1c40f" stroke-width="8" stroke-dasharray="30 20"/>',
        # Road from the office to the docks gate.
        f'<path d="M160 40 L160 420 Q160 470 210 470 L640 470" fill="none" stroke="{INK}" stroke-width="76" stroke-linecap="round"/>',
        f'<path d="M160 40 L160 420 Q160 470 210 470 L640 470" fill="none" stroke="#5b5b5b" stroke-width="64" stroke-linecap="round"/>',
        f'<path d="M160 40 L160 420 Q160 470 210 470 L640 470" fill="none" stroke="#fff" stroke-width="5" stroke-dasharray="26 22"/>',
        # The office: a block with windows and a flag.
        rect(230, 90, 300, 190, "#f4f4f4"),
        "".join(rect(252 + c * 68, 112 + r * 52, 44, 32, "#9ddadb", 4) for c in range(4) for r in range(3)),
        rect(350, 236, 60, 44, "#8e6e53", 4),
        f'<line x1="505" y1="90" x2="505" y2="20" {stroke(5)}/>',
        f'<path d="M505 22 L555 32 L505 44 Z" fill="#e74c3c" {stroke(4)}/>',
        # Trees by the office.
        "".join(f'<circle cx="{x}" cy="{y}" r="30" fill="#4e9a5b" {stroke(5)}/>'
                for x, y in ((620, 120), (660, 200), (60, 120), (70, 300), (620, 290))),
        # Container yard and a gantry seen from above.
        "".join(container(720 + c * 130, 360 + r * 60, 118, 48, rng.choice(CONTAINER_COLOURS), 4)
                for c in range(6) for r in range(2)),
        "".join(container(320 + c * 130, 540 + r * 60, 118, 48, rng.choice(CONTAINER_COLOURS), 4)
                for c in range(2) for r in range(2)),
        rect(600, 560, 40, 170, "#e74c3c", 5), rect(860, 560, 40, 170, "#e74c3c", 5),
        rect(580, 610, 340, 30, "#e74c3c", 5),
        # A ship at the berth and a tug coming in.
        f'<path d="M330 730 L1000 730 Q1060 770 1000 810 L330 810 Z" fill="#1f3a5f" {stroke()}/>',
        "".join(container(360 + c * 90, 744, 84, 26, rng.choice(CONTAINER_COLOURS), 3)
                for c in range(6)),
        rect(920, 740, 60, 60, "#f4f4f4", 5),
        f'<path d="M1240 800 L1330 800 Q1360 820 1330 840 L1240 840 Z" fill="#e74c3c" {stroke(5)}/>',
    ]
    box = " ".join(str(v) for v in view)
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{box}">{"".join(parts)}</svg>'


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "../../content/sprites/title"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    jobs = [("title_background", title_svg(), 1920, 1080, False),
            ("title_logo", title_logo_svg(), 1500, 360, True),
            ("port_map", area_map_svg(), 1600, 900, True)]
    jobs += [(name, area_map_svg(view), 480, 270, True) for name, view in PREVIEWS.items()]
    for name, svg, w, h, quantise in jobs:
        out = os.path.join(args.out, name + ".png")
        render(svg, out, w, h, quantise)
        print(f"pictures: {out} ({os.path.getsize(out) // 1024} KiB)")


if __name__ == "__main__":
    main()
