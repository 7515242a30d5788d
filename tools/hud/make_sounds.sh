#!/usr/bin/env bash
# Renders the HUD's button click with sox into content/audio/hud (a short, soft sine blip).
set -euo pipefail
out="${1:-$(cd "$(dirname "$0")/../.." && pwd)/content/audio/hud}"
mkdir -p "$out"
sox -n -r 44100 -c 1 -b 16 "$out/hud_click.wav" synth 0.06 sine 1400 fade q 0.002 0.06 0.05 vol 0.5
