"""Renders SVG text to a PNG with rsvg-convert, squeezed by pngquant when it is installed."""

import os
import shutil
import subprocess
import tempfile


def render(svg, out, width, height, quantise=True):
    """Writes `svg` as a width x height PNG at `out`; `quantise` False keeps full colour
    (for soft gradients that a 256-colour palette would band)."""
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert is missing (apt-get install librsvg2-bin)")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        source = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), source, "-o", out],
                       check=True)
    finally:
        os.unlink(source)
    if quantise and shutil.which("pngquant"):
        subprocess.run(["pngquant", "--force", "--skip-if-larger", "--quality", "70-95", "--strip",
                        "--output", out, out], check=True)
