#!/usr/bin/env python3
"""Draws the pages of the two page viewers: the game's tutorial (tutorial_main_1 ...) and the
vision and mission pictures the receptionist shows (visimisi_1 ...).

    tools/art/pages.py [--out content/sprites/pages]

Tutorial pages carry a short Indonesian caption, set in Noto Sans (fonts-noto-core) when the
page is rendered; vision and mission pages are pictures only, since the viewer writes its own
description under each. The pages reuse the committed portraits and logos, so make those first.
"""

import argparse
import base64
import os

from pictures import INK, rect, stroke
from svgpng import render

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "../../content")
W, H = 1600, 900
FONT = "Noto Sans"


def picture(relative, x, y, size):
    """A committed sprite embedded in the page (rsvg-convert reads data URIs)."""
    with open(os.path.join(CONTENT, "sprites", relative), "rb") as f:
        data = base64.b64encode(f.read()).decode()
    return (f'<image x="{x}" y="{y}" width="{size}" height="{size}" '
            f'href="data:image/png;base64,{data}"/>')


def text(x, y, words, size=40, weight="bold", anchor="middle", fill=INK):
    return (f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}">{words}</text>')


def button(x, y, w, h, label, fill="#ffffff", size=34):
    return rect(x, y, w, h, fill, 5, rx=18) + text(x + w / 2, y + h / 2 + size * 0.36, label, size, "normal")


def tap(x, y):
    """A finger tap: rings around a point."""
    return (f'<circle cx="{x}" cy="{y}" r="46" fill="none" stroke="#f39c12" stroke-width="8"/>'
            f'<circle cx="{x}" cy="{y}" r="22" fill="#f39c12" {stroke(5)}/>')


def page(caption, body, background="#f5efe4"):
    head = (rect(40, 30, W - 80, 130, "#1f3a5f", 6, rx=28)
            + text(W / 2, 118, caption, 58, fill="#ffffff")) if caption else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}">'
            f'<rect width="{W}" height="{H}" fill="{background}"/>{head}{body}</svg>')


def walk():
    ground = f'<path d="M80 860 L1520 860 L1380 230 L220 230 Z" fill="#c9c2b4" {stroke()}/>'
    path = (f'<path d="M520 700 Q760 560 1080 520" fill="none" stroke="{INK}" stroke-width="8" '
            f'stroke-dasharray="4 22" stroke-linecap="round"/>')
    return page("Ketuk tanah untuk berjalan",
                ground + path + picture("portraits/avatar_male.png", 330, 520, 300) + tap(1100, 515)
                + text(1100, 640, "Tujuan", 36))


def talk():
    window = (rect(860, 250, 640, 560, "#ffffff", 6, rx=28)
              + picture("portraits/portrait_ratna.png", 1060, 270, 240)
              + text(1180, 560, "Ratna Dewi", 44)
              + text(1180, 620, "Mulai interaksi?", 36, "normal")
              + button(920, 680, 250, 90, "Batal", "#e8e1e1") + button(1190, 680, 250, 90, "Mulai", "#78e185"))
    return page("Ketuk tokoh untuk berbicara",
                picture("portraits/avatar_female.png", 120, 450, 300)
                + picture("portraits/portrait_ratna.png", 470, 330, 340) + tap(640, 520) + window)


def answer():
    panel = (rect(80, 560, 1440, 300, "#ffffff", 6, rx=28)
             + text(140, 630, "Bagaimana sebaiknya Anda menanggapi pelanggan ini?", 38, "normal", "start"))
    choices = (button(140, 670, 640, 76, "Mendengarkan dulu keluhannya", "#80ff80")
               + button(820, 670, 640, 76, "Menyuruhnya kembali besok")
               + button(140, 766, 640, 76, "Menyalahkan bagian lain")
               + button(820, 766, 640, 76, "Menutup telepon"))
    return page("Pilih jawaban terbaik",
                picture("portraits/portrait_joko_angry.png", 120, 190, 380)
                + picture("portraits/avatar_male.png", 1100, 190, 380) + panel + choices)


def assists():
    def assist(x, title, cost, icon):
        return (rect(x, 250, 420, 520, "#ffffff", 6, rx=28) + icon
                + text(x + 210, 600, title, 40) + text(x + 210, 690, f"{cost} koin", 40, "normal", fill="#b7791f"))

    eliminate = (button(250, 330, 260, 80, "Jawaban")
                 + '<path d="M240 420 L520 320" stroke="#e74c3c" stroke-width="14" stroke-linecap="round"/>')
    retry = (f'<path d="M840 460 A90 90 0 1 1 930 370" fill="none" stroke="{INK}" stroke-width="16" '
             f'stroke-linecap="round"/><path d="M900 330 L950 372 L900 410 Z" fill="{INK}"/>')
    ask = (f'<circle cx="1300" cy="400" r="100" fill="#80ff80" {stroke()}/>'
           + text(1300, 440, "?", 120))
    return page("Bantuan saat menjawab",
                assist(160, "Hapus satu jawaban", 300, eliminate)
                + assist(590, "Coba sekali lagi", 200, retry)
                + assist(1020, "Tanya jawaban", 500, ask)
                + text(W / 2, 850, "Setiap bantuan dapat dipakai sekali sehari.", 36, "normal"))


def day():
    clock = (f'<circle cx="480" cy="520" r="250" fill="#ffffff" {stroke(8)}/>'
             + "".join(f'<line x1="480" y1="290" x2="480" y2="320" {stroke(8)} '
                       f'transform="rotate({a} 480 520)"/>' for a in range(0, 360, 30))
             + f'<line x1="480" y1="520" x2="480" y2="360" {stroke(14)}/>'
             + f'<line x1="480" y1="520" x2="600" y2="520" {stroke(14)}/>'
             + f'<circle cx="480" cy="520" r="16" fill="{INK}"/>')
    costs = (text(860, 330, "Satu hari kerja: 480 menit", 46, anchor="start")
             + text(860, 420, "08.00 sampai 16.00", 40, "normal", "start")
             + text(860, 530, "Setiap percakapan memakai menit", 40, "normal", "start")
             + text(860, 610, "Pindah lokasi: 20 menit", 40, "normal", "start")
             + text(860, 720, "Waktu habis: laporan harian", 40, "normal", "start"))
    return page("Waktu kerja Anda", clock + costs)


def travel():
    with open(os.path.join(CONTENT, "sprites/title/port_map.png"), "rb") as f:
        area = base64.b64encode(f.read()).decode()
    return page("Pindah lokasi lewat peta",
                f'<image x="200" y="190" width="1200" height="675" href="data:image/png;base64,{area}"/>'
                + button(380, 300, 220, 76, "Kantor", "#ffd21f") + button(760, 640, 340, 76, "Dermaga 1", "#ffd21f")
                + tap(930, 600))


def vision():
    """The company's horizon: a ship leaving the harbour into the sunrise."""
    sky = ('<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5aa9e6"/>'
           '<stop offset="1" stop-color="#ffd9a0"/></linearGradient></defs>'
           '<rect width="1600" height="560" fill="url(#s)"/>')
    sun = f'<circle cx="800" cy="560" r="180" fill="#ffd56b" {stroke(8)}/>'
    sea = f'<rect y="560" width="1600" height="340" fill="#2f80c0"/><line x1="0" y1="560" x2="1600" y2="560" {stroke(6)}/>'
    rays = "".join(f'<line x1="800" y1="560" x2="800" y2="300" stroke="#fff3c4" stroke-width="14" '
                   f'stroke-linecap="round" transform="rotate({a} 800 560)"/>' for a in range(-80, 81, 20))
    hull = (f'<path d="M520 640 L1080 640 L1040 720 L560 720 Z" fill="#1f3a5f" {stroke()}/>'
            + "".join(rect(560 + i * 70, 590, 64, 50, c, 5, 3)
                      for i, c in enumerate(["#e74c3c", "#2f80ed", "#27ae60", "#f39c12", "#16a085", "#8e44ad"]))
            + rect(990, 530, 70, 110, "#f4f4f4"))
    return page(None, sky + rays + sun + sea + hull)


def mission():
    """People of the port working together: office and docks side by side."""
    names = ["portrait_hendra", "portrait_sari", "portrait_wahyu", "portrait_ratna", "portrait_bambang",
             "portrait_putri", "portrait_darto"]
    faces = "".join(picture(f"portraits/{n}.png", 50 + i * 200, 340, 300)
                    for i, n in enumerate(names))
    floor = f'<rect y="640" width="{W}" height="{H - 640}" fill="#c9c2b4"/><line x1="0" y1="640" x2="{W}" y2="640" {stroke()}/>'
    return page(None, f'<rect width="{W}" height="{H}" fill="#9ddadb"/>' + floor + faces)


def values():
    """The five values as their logos around a ring."""
    import math

    ring = f'<circle cx="800" cy="460" r="300" fill="none" stroke="#ffffff" stroke-width="18"/>'
    logos = ""
    for i, key in enumerate("KLMPR"):
        a = -math.pi / 2 + i * 2 * math.pi / 5
        x, y = 800 + 300 * math.cos(a), 460 + 300 * math.sin(a)
        logos += picture(f"logos/{key}_logo.png", x - 110, y - 110, 220)
    return page(None, f'<rect width="{W}" height="{H}" fill="#1f3a5f"/>' + ring + logos)


# Page name -> drawing, and whether a 256-colour palette suits it (not for a soft sky).
PAGES = {
    "tutorial_main_1": (walk, True), "tutorial_main_2": (talk, True),
    "tutorial_main_3": (answer, True), "tutorial_main_4": (assists, True),
    "tutorial_main_5": (day, True), "tutorial_main_6": (travel, True),
    "visimisi_1": (vision, False), "visimisi_2": (mission, True), "visimisi_3": (values, True),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(CONTENT, "sprites/pages"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (draw, quantise) in PAGES.items():
        out = os.path.join(args.out, name + ".png")
        render(draw(), out, W, H, quantise)
        print(f"pages: {out} ({os.path.getsize(out) // 1024} KiB)")


if __name__ == "__main__":
    main()
