#!/usr/bin/env python3
"""Draws the five value-category logos as SVG and renders them to PNG.

    tools/art/logos.py [--out content/sprites/logos] [--size 256]

A logo's file name starts with its category's key (K_logo ... R_logo): the game picks the
category shown in the dialogue header from that first letter. Each is a round badge in the
category's colour with a white pictogram, outlined in black like the portraits.
"""

import argparse
import os

from svgpng import render

def ink(width=10, colour="#111"):
    """Stroke attributes of the heavy rounded outline the portraits are drawn with."""
    return f'stroke="{colour}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


OUTLINE = ink()
WHITE = f'fill="#fff" {OUTLINE}'

# Keselamatan Kerja: a safety helmet.
SAFETY = f"""
<path {WHITE} d="M62 150 C62 92 92 62 128 62 C164 62 194 92 194 150 Z"/>
<path {WHITE} d="M112 64 L112 150 L144 150 L144 64 Z"/>
<path {WHITE} d="M44 150 L212 150 Q216 168 204 172 L52 172 Q40 168 44 150 Z"/>
"""

# Layanan Pelanggan: a speech bubble with a heart.
SERVICE = f"""
<path {WHITE} d="M56 70 H200 Q214 70 214 84 V150 Q214 164 200 164 H118 L82 194 L88 164 H56
  Q42 164 42 150 V84 Q42 70 56 70 Z"/>
<path fill="#e74c3c" {ink(7)} d="M128 150 C96 128 90 114 92 104 C94 92 106 86
  116 90 C122 92 126 98 128 102 C130 98 134 92 140 90 C150 86 162 92 164 104 C166 114 160 128
  128 150 Z"/>
"""

# Kerja Sama Tim: three people side by side.
TEAM = f"""
<circle {WHITE} cx="76" cy="100" r="20"/>
<circle {WHITE} cx="180" cy="100" r="20"/>
<path {WHITE} d="M44 176 Q44 130 76 130 Q108 130 108 176 Z"/>
<path {WHITE} d="M148 176 Q148 130 180 130 Q212 130 212 176 Z"/>
<circle {WHITE} cx="128" cy="86" r="24"/>
<path {WHITE} d="M88 188 Q88 122 128 122 Q168 122 168 188 Z"/>
"""

# Kepatuhan Prosedur: a clipboard with ticked lines.
PROCEDURE = f"""
<rect {WHITE} x="66" y="52" width="124" height="158" rx="12"/>
<rect fill="#bbb" {ink(8)} x="100" y="40" width="56" height="28" rx="8"/>
<path fill="none" {ink(11, "#27ae60")} d="M84 100 L94 110 L110 90"/>
<path fill="none" {ink(11, "#27ae60")} d="M84 140 L94 150 L110 130"/>
<path fill="none" {ink(11, "#27ae60")} d="M84 180 L94 190 L110 170"/>
<path fill="none" {ink(9)} d="M124 102 H170 M124 142 H170 M124 182 H160"/>
"""

# Integritas: a shield with a tick.
INTEGRITY = f"""
<path {WHITE} d="M128 44 L196 70 Q198 152 128 206 Q58 152 60 70 Z"/>
<path fill="none" {ink(16, "#c0392b")} d="M96 124 L120 148 L162 102"/>
"""

# Key, badge colour and pictogram of each category, in category order.
LOGOS = [
    ("K", "#f5a623", SAFETY),
    ("L", "#2f80ed", SERVICE),
    ("M", "#27ae60", TEAM),
    ("P", "#8e44ad", PROCEDURE),
    ("R", "#c0392b", INTEGRITY),
]


def logo_svg(colour, pictogram):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256">
<circle cx="128" cy="128" r="118" fill="{colour}" stroke="#111" stroke-width="10"/>
<circle cx="128" cy="128" r="100" fill="none" stroke="#fff" stroke-opacity="0.45" stroke-width="6"/>
{pictogram}
</svg>"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "../../content/sprites/logos"))
    parser.add_argument("--size", type=int, default=256)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for key, colour, pictogram in LOGOS:
        out = os.path.join(args.out, f"{key}_logo.png")
        render(logo_svg(colour, pictogram), out, args.size, args.size)
        print(f"logos: {out} ({os.path.getsize(out) // 1024} KiB)")


if __name__ == "__main__":
    main()
