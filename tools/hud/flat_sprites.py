"""The flat style the HUD's and the minigames' sprite scripts share: the palette, a registry of
drawings, and their rendering from SVG to PNG with rsvg-convert."""
import os
import subprocess
import sys
import tempfile

NAVY = "#1E3A5F"
DEEP = "#142A45"
TEAL = "#17A2A8"
TEAL_DARK = "#0F7F85"
SEA = "#3D8FC6"
SEA_LIGHT = "#6FB3E0"
SAND = "#F2E3C2"
ORANGE = "#F29E38"
RED = "#E0554A"
GREEN = "#4CB86B"
GREY = "#636578"
LIGHT = "#EEF3F8"
WHITE = "#FFFFFF"
GOLD = "#F5C242"
GOLD_DARK = "#D9982B"
INK = "#2B2D42"
FONT = "font-family='Noto Sans' font-weight='bold'"

SPRITES = {}


def sprite(name, width, height, scale=1.0):
    """Registers a drawing of width x height units, rendered at `scale` pixels per unit
    (large backgrounds are rendered small: they decode faster and stretch without harm)."""
    def register(draw):
        SPRITES[name] = (width, height, scale, draw)
        return draw
    return register


def svg(width, height, body):
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}' "
            f"viewBox='0 0 {width} {height}'>{body}</svg>")


def glyph(body, stroke=12):
    """White strokes, which the scenes tint."""
    return (f"<g fill='none' stroke='{WHITE}' stroke-width='{stroke}' stroke-linecap='round' "
            f"stroke-linejoin='round'>{body}</g>")


def render(name, width, height, scale, body, out_dir, work):
    source = os.path.join(work, name + ".svg")
    with open(source, "w", encoding="utf-8") as f:
        f.write(svg(width, height, body))
    target = os.path.join(out_dir, name + ".png")
    subprocess.run(["rsvg-convert", "-w", str(round(width * scale)), "-h",
                    str(round(height * scale)), "-o", target, source], check=True)


def render_all(sprite_folder):
    """Renders every registered drawing into the folder named on the command line, else into
    content/sprites/<sprite_folder>."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = (sys.argv[1] if len(sys.argv) > 1
               else os.path.join(root, "content", "sprites", sprite_folder))
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, (width, height, scale, draw) in sorted(SPRITES.items()):
            render(name, width, height, scale, draw(), out_dir, work)
    print(f"{len(SPRITES)} sprites in {out_dir}")
