#!/usr/bin/env python3
"""Draws the HUD's sprites as SVG and renders them to PNG with rsvg-convert.

Flat style: rounded frames, a maritime palette, white glyphs that the scene tints. Frames that
stretch are drawn small and used as nine-slice sprites (their border is set in the scene).

    tools/hud/make_sprites.py [OUT_DIR]     (default: content/sprites/hud)
"""
from flat_sprites import (DEEP, FONT, GOLD, GOLD_DARK, GREEN, LIGHT, NAVY, ORANGE, RED, SEA,
                          SEA_LIGHT, TEAL, TEAL_DARK, WHITE, glyph, render_all, sprite, svg)


# Nine-slice frames (white: the scene tints them). Corners are 24 px of a 96 px square.
@sprite("hud_panel", 96, 96)
def panel():
    return f"<rect x='2' y='2' width='92' height='92' rx='26' fill='{WHITE}'/>"


@sprite("hud_panel_top", 96, 96)
def panel_top():
    # A window's title band: rounded above, square below where the window's body starts.
    return (f"<rect x='2' y='2' width='92' height='92' rx='26' fill='{WHITE}'/>"
            f"<rect x='2' y='48' width='92' height='48' fill='{WHITE}'/>")


@sprite("hud_card", 96, 96)
def card():
    # A lower edge one shade darker, so cards stand off the panel they lie on.
    return (f"<rect x='2' y='8' width='92' height='86' rx='24' fill='#D5DCE6'/>"
            f"<rect x='2' y='2' width='92' height='86' rx='24' fill='{WHITE}'/>")


@sprite("hud_button", 96, 96)
def button():
    return (f"<rect x='2' y='10' width='92' height='84' rx='26' fill='#C9CED6'/>"
            f"<rect x='2' y='2' width='92' height='84' rx='26' fill='{WHITE}'/>")


@sprite("hud_pill", 64, 64)
def pill():
    return f"<rect x='1' y='1' width='62' height='62' rx='31' fill='{WHITE}'/>"


# Shell button faces: open (teal, white text) and closed (white, grey text).
@sprite("hud_tab_on", 96, 96)
def tab_on():
    return (f"<rect x='2' y='10' width='92' height='84' rx='26' fill='{TEAL_DARK}'/>"
            f"<rect x='2' y='2' width='92' height='84' rx='26' fill='{TEAL}'/>")


@sprite("hud_tab_off", 96, 96)
def tab_off():
    return (f"<rect x='2' y='10' width='92' height='84' rx='26' fill='#C9CED6'/>"
            f"<rect x='2' y='2' width='92' height='84' rx='26' fill='{WHITE}'/>")


@sprite("hud_tab_current", 96, 96)
def tab_current():
    # The map the player is on: a flat grey face, pressed in.
    return f"<rect x='2' y='10' width='92' height='84' rx='26' fill='#7D8794'/>"


# Switches of the settings window.
@sprite("hud_switch_on", 160, 80)
def switch_on():
    return (f"<rect x='2' y='4' width='156' height='72' rx='36' fill='{TEAL}'/>"
            f"<circle cx='120' cy='40' r='28' fill='{WHITE}'/>"
            f"<path d='M30 40 l12 12 l22 -24' stroke='{WHITE}' stroke-width='9' fill='none' "
            f"stroke-linecap='round' stroke-linejoin='round'/>")


@sprite("hud_switch_off", 160, 80)
def switch_off():
    return (f"<rect x='2' y='4' width='156' height='72' rx='36' fill='#B9C0CB'/>"
            f"<circle cx='40' cy='40' r='28' fill='{WHITE}'/>"
            f"<path d='M104 28 l24 24 M128 28 l-24 24' stroke='{WHITE}' stroke-width='9' "
            f"stroke-linecap='round'/>")


# Glyphs: white on transparent, drawn on 128 units and rendered at 96 px, tinted by the scene.
def glyph(body, stroke=12):
    return (f"<g fill='none' stroke='{WHITE}' stroke-width='{stroke}' stroke-linecap='round' "
            f"stroke-linejoin='round'>{body}</g>")


@sprite("hud_knob", 64, 64)
def knob():
    return (f"<circle cx='32' cy='34' r='28' fill='#00000030'/>"
            f"<circle cx='32' cy='31' r='28' fill='{WHITE}'/>"
            f"<circle cx='32' cy='31' r='12' fill='{TEAL}'/>")


@sprite("hud_portrait_placeholder", 300, 360)
def portrait_placeholder():
    # Shown until the character's own portrait is found.
    return (f"<rect width='300' height='360' rx='24' fill='#D5DCE6'/>"
            f"<circle cx='150' cy='140' r='70' fill='#AEB8C6'/>"
            f"<path d='M40 360 C40 260 90 230 150 230 C210 230 260 260 260 360Z' "
            f"fill='#AEB8C6'/>")


@sprite("hud_icon_clock", 128, 128, 0.75)
def icon_clock():
    return glyph("<circle cx='64' cy='64' r='48'/><path d='M64 36 V64 L84 78'/>")


@sprite("hud_icon_calendar", 128, 128, 0.75)
def icon_calendar():
    return (glyph("<rect x='18' y='26' width='92' height='84' rx='16'/><path d='M42 14 V36 "
                  "M86 14 V36'/>") +
            f"<rect x='18' y='26' width='92' height='26' rx='12' fill='{WHITE}'/>"
            f"<g fill='{WHITE}'><rect x='36' y='66' width='16' height='14' rx='4'/>"
            f"<rect x='58' y='66' width='16' height='14' rx='4'/>"
            f"<rect x='80' y='66' width='14' height='14' rx='4'/>"
            f"<rect x='36' y='86' width='16' height='12' rx='4'/></g>")


@sprite("hud_icon_pin", 128, 128, 0.75)
def icon_pin():
    return (f"<path d='M64 118 C64 118 22 74 22 48 A42 42 0 0 1 106 48 C106 74 64 118 64 118Z' "
            f"fill='{WHITE}'/><circle cx='64' cy='48' r='16' fill='{NAVY}'/>")


@sprite("hud_icon_coin", 128, 128, 0.75)
def icon_coin():
    return (f"<circle cx='64' cy='68' r='52' fill='{GOLD_DARK}'/>"
            f"<circle cx='64' cy='60' r='52' fill='{GOLD}'/>"
            f"<circle cx='64' cy='60' r='38' fill='none' stroke='#FFE08A' stroke-width='7'/>"
            f"<text x='64' y='80' text-anchor='middle' {FONT} font-size='56' "
            f"fill='{GOLD_DARK}'>$</text>")


@sprite("hud_icon_status", 128, 128, 0.75)
def icon_status():
    return (f"<g fill='{WHITE}'><rect x='18' y='64' width='20' height='46' rx='6'/>"
            f"<rect x='44' y='40' width='20' height='70' rx='6'/>"
            f"<rect x='70' y='54' width='20' height='56' rx='6'/>"
            f"<rect x='96' y='22' width='20' height='88' rx='6'/></g>")


@sprite("hud_icon_settings", 128, 128, 0.75)
def icon_settings():
    teeth = "".join(
        f"<rect x='56' y='8' width='16' height='28' rx='5' transform='rotate({a} 64 64)'/>"
        for a in range(0, 360, 45))
    return (f"<g fill='{WHITE}'>{teeth}<circle cx='64' cy='64' r='40'/></g>"
            f"<circle cx='64' cy='64' r='17' fill='{NAVY}'/>")


@sprite("hud_icon_map", 128, 128, 0.75)
def icon_map():
    return (glyph("<path d='M14 30 L46 18 L82 30 L114 18 V98 L82 110 L46 98 L14 110Z'/>"
                  "<path d='M46 18 V98 M82 30 V110'/>", 10))


@sprite("hud_icon_tutorial", 128, 128, 0.75)
def icon_tutorial():
    return (f"<circle cx='64' cy='64' r='54' fill='{WHITE}'/>"
            f"<text x='64' y='92' text-anchor='middle' {FONT} font-size='80' "
            f"fill='{NAVY}'>?</text>")


@sprite("hud_icon_logout", 128, 128, 0.75)
def icon_logout():
    return glyph("<path d='M56 22 H30 A10 10 0 0 0 20 32 V96 A10 10 0 0 0 30 106 H56'/>"
                 "<path d='M52 64 H110 M88 40 L112 64 L88 88'/>")


@sprite("hud_icon_recenter", 128, 128, 0.75)
def icon_recenter():
    return (glyph("<circle cx='64' cy='64' r='36'/><path d='M64 8 V28 M64 100 V120 M8 64 H28 "
                  "M100 64 H120'/>", 11) + f"<circle cx='64' cy='64' r='14' fill='{WHITE}'/>")


@sprite("hud_icon_close", 128, 128, 0.75)
def icon_close():
    return glyph("<path d='M34 34 L94 94 M94 34 L34 94'/>", 16)


@sprite("hud_icon_next", 128, 128, 0.75)
def icon_next():
    return glyph("<path d='M48 24 L88 64 L48 104'/>", 16)


@sprite("hud_icon_prev", 128, 128, 0.75)
def icon_prev():
    return glyph("<path d='M80 24 L40 64 L80 104'/>", 16)


@sprite("hud_icon_sound", 128, 128, 0.75)
def icon_sound():
    return (f"<path d='M16 48 H40 L70 20 V108 L40 80 H16Z' fill='{WHITE}'/>" +
            glyph("<path d='M86 44 A28 28 0 0 1 86 84 M98 30 A46 46 0 0 1 98 98'/>", 10))


@sprite("hud_icon_music", 128, 128, 0.75)
def icon_music():
    return (f"<g fill='{WHITE}'><ellipse cx='36' cy='98' rx='20' ry='15'/>"
            f"<ellipse cx='96' cy='86' rx='20' ry='15'/></g>" +
            glyph("<path d='M54 98 V26 L114 14 V86'/><path d='M54 46 L114 34'/>", 10))


@sprite("hud_icon_heart", 128, 128, 0.75)
def icon_heart():
    return (f"<path d='M64 112 C20 80 8 56 16 36 C26 12 56 12 64 36 C72 12 102 12 112 36 "
            f"C120 56 108 80 64 112Z' fill='{WHITE}'/>")


@sprite("hud_icon_chat", 128, 128, 0.75)
def icon_chat():
    return (f"<path d='M24 20 H104 A16 16 0 0 1 120 36 V78 A16 16 0 0 1 104 94 H56 L30 114 "
            f"V94 H24 A16 16 0 0 1 8 78 V36 A16 16 0 0 1 24 20Z' fill='{WHITE}'/>"
            f"<g fill='{NAVY}'><circle cx='40' cy='57' r='9'/><circle cx='64' cy='57' r='9'/>"
            f"<circle cx='88' cy='57' r='9'/></g>")


# Pictures.
def sea_waves(width, y0, rows, colour, step=120, amp=10):
    out = []
    for r in range(rows):
        y = y0 + r * 46
        offset = (r % 2) * step // 2
        d = f"M{-step + offset} {y}"
        x = -step + offset
        while x < width + step:
            d += f" q{step // 4} {-amp} {step // 2} 0 t{step // 2} 0"
            x += step
        out.append(f"<path d='{d}' stroke='{colour}' stroke-width='5' fill='none' "
                   f"stroke-linecap='round' opacity='0.55'/>")
    return "".join(out)


def office_building(x, y, scale=1.0):
    s = scale
    win = "".join(
        f"<rect x='{x + (18 + c * 34) * s}' y='{y + (30 + r * 36) * s}' width='{22 * s}' "
        f"height='{22 * s}' rx='{4 * s}' fill='#BFE3F5'/>"
        for r in range(4) for c in range(5))
    return (f"<rect x='{x}' y='{y + 10 * s}' width='{186 * s}' height='{170 * s}' rx='{10 * s}' "
            f"fill='#D9DEE6'/><rect x='{x}' y='{y}' width='{186 * s}' height='{20 * s}' "
            f"rx='{8 * s}' fill='{NAVY}'/>{win}"
            f"<rect x='{x + 74 * s}' y='{y + 148 * s}' width='{38 * s}' height='{32 * s}' "
            f"rx='{4 * s}' fill='{NAVY}'/>")


def container(x, y, colour, w=64, h=30):
    ribs = "".join(f"<rect x='{x + 8 + i * 12}' y='{y + 5}' width='4' height='{h - 10}' "
                   f"rx='2' fill='#00000022'/>" for i in range(int((w - 12) // 12)))
    return f"<rect x='{x}' y='{y}' width='{w}' height='{h}' rx='4' fill='{colour}'/>{ribs}"


def crane(x, y, flip=False):
    k = -1 if flip else 1
    return (f"<g stroke='{ORANGE}' stroke-width='10' stroke-linecap='round' fill='none'>"
            f"<path d='M{x} {y} V{y - 150} M{x} {y - 150} H{x + k * 130} "
            f"M{x} {y - 110} L{x + k * 40} {y - 150} M{x - k * 30} {y - 150} H{x}'/></g>"
            f"<path d='M{x + k * 110} {y - 150} V{y - 90}' stroke='{DEEP}' stroke-width='4'/>"
            f"<rect x='{x + k * 110 - 14}' y='{y - 92}' width='28' height='16' rx='3' "
            f"fill='{DEEP}'/>")


def ship(x, y, scale=1.0, hull=RED):
    s = scale
    return (f"<path d='M{x} {y} h{220 * s} l{-28 * s} {46 * s} h{-170 * s}Z' fill='{hull}'/>"
            f"<rect x='{x + 150 * s}' y='{y - 50 * s}' width='{50 * s}' height='{50 * s}' "
            f"rx='{6 * s}' fill='{WHITE}'/>"
            f"<rect x='{x + 160 * s}' y='{y - 40 * s}' width='{30 * s}' height='{12 * s}' "
            f"rx='{3 * s}' fill='#BFE3F5'/>" +
            container(x + 22 * s, y - 28 * s, TEAL, 56 * s, 28 * s) +
            container(x + 82 * s, y - 28 * s, ORANGE, 56 * s, 28 * s))


@sprite("hud_port_map", 1200, 680, 0.87)
def port_map():
    # The port from above-front: the office on land at left, the docks with cranes at right.
    land = (f"<rect width='1200' height='680' fill='{SEA}'/>" + sea_waves(1200, 470, 5, SEA_LIGHT) +
            f"<path d='M0 0 H1200 V420 H0Z' fill='#9FD08C'/>"
            f"<path d='M0 330 H1200 V440 H0Z' fill='#C8CED6'/>"
            f"<rect y='430' width='1200' height='18' fill='#8B95A3'/>"
            f"<path d='M0 0 H1200 V150 H0Z' fill='#B8E2F2'/>"
            f"<circle cx='1080' cy='70' r='40' fill='#FFE08A'/>")
    road = (f"<rect x='0' y='290' width='1200' height='34' fill='#7A8594'/>" +
            "".join(f"<rect x='{20 + i * 80}' y='304' width='44' height='6' rx='3' "
                    f"fill='{WHITE}' opacity='0.8'/>" for i in range(15)))
    trees = "".join(f"<circle cx='{x}' cy='{y}' r='22' fill='#5FAE5B'/>"
                    for x, y in [(40, 250), (300, 250), (340, 262), (460, 250), (520, 262)])
    docks = "".join(container(640 + (i % 5) * 70, 370 - (i // 5) * 32,
                              [TEAL, ORANGE, RED, NAVY, GREEN][(i * 3) % 5])
                    for i in range(10))
    return (land + road + trees + office_building(80, 108, 1.0) + docks +
            crane(980, 430) + crane(1120, 430) + ship(760, 520, 1.4) +
            ship(80, 560, 0.9, NAVY))


@sprite("hud_preview_office", 480, 300)
def preview_office():
    return (f"<rect width='480' height='300' fill='#B8E2F2'/>"
            f"<rect y='220' width='480' height='80' fill='#9FD08C'/>"
            f"<rect y='250' width='480' height='24' fill='#7A8594'/>"
            + office_building(130, 50, 1.2) +
            f"<circle cx='60' cy='200' r='28' fill='#5FAE5B'/>"
            f"<circle cx='420' cy='200' r='28' fill='#5FAE5B'/>")


@sprite("hud_preview_docks", 480, 300)
def preview_docks():
    return (f"<rect width='480' height='300' fill='#B8E2F2'/>"
            f"<rect y='200' width='480' height='100' fill='{SEA}'/>" +
            sea_waves(480, 240, 2, SEA_LIGHT, 80, 6) +
            f"<rect y='176' width='480' height='30' fill='#C8CED6'/>" +
            "".join(container(30 + (i % 4) * 70, 146 - (i // 4) * 30,
                              [TEAL, ORANGE, RED, NAVY][i % 4]) for i in range(8)) +
            crane(360, 190) + ship(60, 250, 1.0))


def phone_frame(inner):
    """A landscape phone with a small map on its screen, as the tutorial pictures show it."""
    return (f"<rect x='150' y='60' width='900' height='470' rx='56' fill='{DEEP}'/>"
            f"<rect x='186' y='92' width='828' height='406' rx='26' fill='#9FD08C'/>"
            f"<svg x='186' y='92' width='828' height='406'>"
            f"<rect width='828' height='406' fill='#9FD08C'/>"
            f"<rect y='250' width='828' height='156' fill='{SEA}'/>"
            f"<rect y='236' width='828' height='20' fill='#C8CED6'/>"
            f"<rect x='40' y='30' width='748' height='34' rx='17' fill='{WHITE}' "
            f"opacity='0.85'/>{inner}</svg>")


def hand(x, y, angle=0):
    return (f"<g transform='translate({x} {y}) rotate({angle})'>"
            f"<path d='M-14 0 V-56 A14 14 0 0 1 14 -56 V-10 L40 -4 A14 14 0 0 1 52 10 L44 66 "
            f"H-20 L-40 20 A12 12 0 0 1 -20 6Z' fill='#F6C9A6' stroke='{DEEP}' "
            f"stroke-width='5' stroke-linejoin='round'/></g>")


def avatar(x, y, colour=TEAL, s=1.0):
    return (f"<circle cx='{x}' cy='{y - 70 * s}' r='{20 * s}' fill='#F6C9A6'/>"
            f"<rect x='{x - 22 * s}' y='{y - 50 * s}' width='{44 * s}' height='{56 * s}' "
            f"rx='{14 * s}' fill='{colour}'/>"
            f"<ellipse cx='{x}' cy='{y + 10 * s}' rx='{30 * s}' ry='{8 * s}' fill='#00000033'/>")


def tutorial(title, body):
    return (f"<rect width='1200' height='640' fill='{LIGHT}'/>" + body +
            f"<rect x='150' y='550' width='900' height='72' rx='36' fill='{NAVY}'/>"
            f"<text x='600' y='598' text-anchor='middle' {FONT} font-size='34' "
            f"fill='{WHITE}'>{title}</text>")


def ripple(x, y):
    return (f"<circle cx='{x}' cy='{y}' r='18' fill='none' stroke='{ORANGE}' stroke-width='6'/>"
            f"<circle cx='{x}' cy='{y}' r='34' fill='none' stroke='{ORANGE}' stroke-width='4' "
            f"opacity='0.6'/>")


def arrow(x1, y1, x2, y2, colour=ORANGE):
    return (f"<path d='M{x1} {y1} L{x2} {y2}' stroke='{colour}' stroke-width='10' "
            f"stroke-linecap='round' stroke-dasharray='2 22'/>"
            f"<circle cx='{x2}' cy='{y2}' r='12' fill='{colour}'/>")


@sprite("hud_tutorial_walk", 1200, 640)
def tutorial_walk():
    inner = avatar(220, 230) + arrow(250, 210, 560, 200) + ripple(600, 200)
    return tutorial("Ketuk tanah untuk berjalan ke sana", phone_frame(inner) + hand(800, 330))


@sprite("hud_tutorial_pan", 1200, 640)
def tutorial_pan():
    inner = (avatar(414, 230) +
             f"<path d='M250 170 H580 M250 170 l26 -18 M250 170 l26 18 M580 170 l-26 -18 "
             f"M580 170 l-26 18' stroke='{ORANGE}' stroke-width='10' fill='none' "
             f"stroke-linecap='round' stroke-linejoin='round'/>")
    return tutorial("Geser satu jari untuk melihat sekeliling", phone_frame(inner) +
                    hand(760, 320, -10))


@sprite("hud_tutorial_zoom", 1200, 640)
def tutorial_zoom():
    inner = (avatar(414, 250, TEAL, 1.5) +
             f"<path d='M250 150 L190 100 M190 100 v30 M190 100 h30 M580 150 L640 100 "
             f"M640 100 v30 M640 100 h-30' stroke='{ORANGE}' stroke-width='10' fill='none' "
             f"stroke-linecap='round' stroke-linejoin='round'/>")
    return tutorial("Cubit dengan dua jari untuk memperbesar", phone_frame(inner) +
                    hand(480, 330, -30) + hand(760, 330, 30))


@sprite("hud_tutorial_talk", 1200, 640)
def tutorial_talk():
    inner = (avatar(260, 230) + avatar(520, 230, ORANGE) + ripple(520, 150) +
             f"<rect x='560' y='70' width='180' height='70' rx='20' fill='{WHITE}'/>"
             f"<g fill='{NAVY}'><circle cx='610' cy='105' r='9'/><circle cx='650' cy='105' r='9'/>"
             f"<circle cx='690' cy='105' r='9'/></g>")
    return tutorial("Ketuk seorang tokoh untuk mengajaknya bicara", phone_frame(inner) +
                    hand(716, 300))


@sprite("hud_tutorial_assist", 1200, 640)
def tutorial_assist():
    options = "".join(
        f"<rect x='120' y='{100 + i * 62}' width='420' height='50' rx='25' "
        f"fill='{WHITE if i != 1 else '#CFF3D9'}' stroke='{GREEN if i == 1 else '#C9CED6'}' "
        f"stroke-width='4'/>" for i in range(3))
    helps = "".join(
        f"<circle cx='{640 + i * 80}' cy='{160}' r='32' fill='{c}'/>"
        f"<text x='{640 + i * 80}' y='{172}' text-anchor='middle' {FONT} font-size='32' "
        f"fill='{WHITE}'>{t}</text>"
        for i, (c, t) in enumerate([(RED, '-1'), (ORANGE, '↺'), (TEAL, '?')]))
    coins = (f"<circle cx='720' cy='250' r='20' fill='{GOLD}'/>"
             f"<text x='750' y='262' {FONT} font-size='30' fill='{NAVY}'>-koin</text>")
    inner = (f"<rect x='90' y='80' width='650' height='260' rx='24' fill='{LIGHT}' "
             f"opacity='0.95'/>{options}{helps}{coins}")
    return tutorial("Bantuan: buang satu jawaban, coba lagi, atau tanya", phone_frame(inner) +
                    hand(820, 330))


@sprite("hud_tutorial_trip", 1200, 640)
def tutorial_trip():
    inner = (f"<rect x='90' y='70' width='650' height='290' rx='24' fill='{WHITE}'/>"
             f"<svg x='110' y='90' width='610' height='250' viewBox='0 0 1200 680'>"
             f"{port_map()}</svg>"
             f"<rect x='170' y='150' width='150' height='50' rx='25' fill='{TEAL}'/>"
             f"<text x='245' y='185' text-anchor='middle' {FONT} font-size='26' "
             f"fill='{WHITE}'>Kantor</text>"
             f"<rect x='510' y='150' width='170' height='50' rx='25' fill='{TEAL}'/>"
             f"<text x='595' y='185' text-anchor='middle' {FONT} font-size='26' "
             f"fill='{WHITE}'>Dermaga</text>" + ripple(595, 175))
    return tutorial("Buka peta untuk pindah area (20 menit)", phone_frame(inner) +
                    hand(790, 290))


@sprite("hud_visi", 1000, 560)
def visi():
    return (f"<rect width='1000' height='560' fill='#B8E2F2'/>"
            f"<circle cx='800' cy='120' r='70' fill='#FFE08A'/>"
            f"<rect y='360' width='1000' height='200' fill='{SEA}'/>" +
            sea_waves(1000, 420, 3, SEA_LIGHT) +
            f"<rect y='330' width='1000' height='40' fill='#C8CED6'/>" +
            "".join(container(420 + (i % 5) * 70, 300 - (i // 5) * 30,
                              [TEAL, ORANGE, RED, NAVY, GREEN][i % 5]) for i in range(10)) +
            crane(330, 340) + crane(860, 340) + ship(120, 440, 1.5))


@sprite("hud_misi", 1000, 560)
def misi():
    people = "".join(avatar(260 + i * 160, 430, c, 2.0)
                     for i, c in enumerate([TEAL, ORANGE, NAVY, GREEN]))
    return (f"<rect width='1000' height='560' fill='{LIGHT}'/>"
            f"<rect x='80' y='60' width='840' height='250' rx='30' fill='{WHITE}'/>"
            + "".join(f"<rect x='130' y='{100 + i * 60}' width='40' height='40' rx='10' "
                      f"fill='{TEAL}'/><path d='M138 {120 + i * 60} l9 9 l16 -18' "
                      f"stroke='{WHITE}' stroke-width='7' fill='none' stroke-linecap='round'/>"
                      f"<rect x='190' y='{110 + i * 60}' width='{560 - i * 90}' height='20' "
                      f"rx='10' fill='#D5DCE6'/>" for i in range(3))
            + people)


@sprite("hud_nilai", 1000, 560)
def nilai():
    colours = [TEAL, ORANGE, SEA, GREEN, RED]
    letters = "KLMPR"
    cards = "".join(
        f"<rect x='{70 + i * 180}' y='150' width='150' height='260' rx='30' fill='{c}'/>"
        f"<text x='{145 + i * 180}' y='310' text-anchor='middle' {FONT} font-size='120' "
        f"fill='{WHITE}'>{l}</text>" for i, (c, l) in enumerate(zip(colours, letters)))
    return f"<rect width='1000' height='560' fill='{LIGHT}'/>{cards}"


@sprite("hud_loading_bg", 1920, 1080, 0.25)
def loading_bg():
    return (f"<rect width='1920' height='1080' fill='{NAVY}'/>" +
            sea_waves(1920, 640, 9, '#2E5A8A', 160, 14))


@sprite("hud_loading_default", 1920, 1080, 0.4)
def loading_default():
    return (f"<rect width='1920' height='1080' fill='{DEEP}'/>" +
            sea_waves(1920, 700, 8, '#24476F', 160, 14) +
            ship(760, 640, 1.8, TEAL))


@sprite("hud_cover_week", 1000, 560, 0.7)
def cover_week():
    return visi()


@sprite("hud_cover_day", 1000, 560, 0.7)
def cover_day():
    return (f"<rect width='1000' height='560' fill='#FBD5A5'/>"
            f"<circle cx='500' cy='380' r='150' fill='#FFE08A'/>"
            f"<rect y='380' width='1000' height='180' fill='{SEA}'/>" +
            sea_waves(1000, 430, 3, SEA_LIGHT) + office_building(380, 200, 1.3))


if __name__ == "__main__":
    render_all("hud")
