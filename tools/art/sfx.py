#!/usr/bin/env python3
"""Synthesises the game's sound effects with sox: short mono WAV files.

    tools/art/sfx.py [--out content/audio/sfx] [NAME ...]

Each effect is a short list of notes below (wave, pitch, length, fades), joined in time or
sounded together, then given a touch of room and brought to its level. Nothing is random,
so a run writes the same files.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 44100


def hz(name):
    """Frequency of a note name such as A4 or C#6 (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def note(wave, pitch, seconds, fade_in=0.003, fade_out=None, volume=1.0, sweep_to=None):
    """One sound: a sox `synth` wave (sine, square, triangle, sawtooth, pluck, whitenoise...)."""
    freq = "" if pitch is None else f"{hz(pitch) if isinstance(pitch, str) else pitch:.2f}"
    if sweep_to is not None and freq:
        target = hz(sweep_to) if isinstance(sweep_to, str) else sweep_to
        freq = f"{freq}:{target:.2f}"
    fade_out = seconds * 0.8 if fade_out is None else fade_out
    synth = ["synth", f"{seconds}", wave] + ([freq] if freq else [])
    return synth + ["fade", "q", f"{fade_in}", f"{seconds}", f"{fade_out}", "vol", f"{volume}"]


# Effect name -> (how the parts combine: "seq" or "mix", parts, effects after, peak dBFS).
EFFECTS = {
    # Interface
    "sfx_click": ("seq", [note("sine", 1800, 0.035, 0.001, 0.03, sweep_to=900)], [], -8),
    "sfx_confirm": ("seq", [note("triangle", "E5", 0.08), note("triangle", "B5", 0.16)], ["reverb", "20"], -4),
    "sfx_cancel": ("seq", [note("triangle", "B4", 0.08), note("triangle", "E4", 0.16)], ["reverb", "20"], -5),
    "sfx_popup": ("seq", [note("sine", "G5", 0.12, 0.002, 0.1, sweep_to="D6")], ["reverb", "25"], -5),
    "sfx_panel_open": ("seq", [note("pinknoise", None, 0.28, 0.05, 0.2, volume=0.6)],
                       ["highpass", "600", "lowpass", "5000", "reverb", "20"], -9),
    "sfx_login": ("mix", [note("sine", "C5", 0.9, 0.005, 0.8), note("sine", "G5", 0.9, 0.12, 0.7),
                          note("sine", "E6", 0.9, 0.24, 0.6, volume=0.7)], ["reverb", "40"], -4),
    # Conversation and rewards
    "sfx_coin": ("seq", [note("square", "B5", 0.07, 0.001, 0.01, volume=0.5),
                         note("square", "E6", 0.32, 0.001, 0.3, volume=0.5)], ["reverb", "15"], -5),
    "sfx_correct": ("seq", [note("pluck", p, 0.09) for p in ("C5", "E5", "G5")]
                    + [note("pluck", "C6", 0.4)], ["reverb", "30"], -3),
    "sfx_wrong": ("seq", [note("square", 220, 0.14, 0.002, 0.04, volume=0.4),
                          note("square", 165, 0.3, 0.002, 0.25, volume=0.4)], ["lowpass", "1800"], -5),
    "sfx_intimacy": ("seq", [note("sine", "A5", 0.1), note("sine", "C#6", 0.1), note("sine", "E6", 0.3)],
                     ["reverb", "40"], -6),
    # Minigames
    "sfx_score_gain": ("seq", [note("square", "E6", 0.05, 0.001, 0.02, volume=0.4),
                               note("square", "A6", 0.12, 0.001, 0.1, volume=0.4)], [], -6),
    "sfx_penalty": ("seq", [note("sawtooth", 300, 0.32, 0.002, 0.2, volume=0.5, sweep_to=110)],
                    ["lowpass", "2000"], -5),
    "sfx_result_open": ("mix", [note("triangle", "C5", 1.0, 0.01, 0.8), note("triangle", "E5", 1.0, 0.1, 0.8),
                                note("triangle", "G5", 1.0, 0.2, 0.8), note("triangle", "C6", 1.0, 0.3, 0.7)],
                        ["reverb", "45"], -3),
    "sfx_countdown": ("seq", [note("sine", "A5", 0.12, 0.002, 0.08)], [], -6),
    "sfx_go": ("seq", [note("sine", "A6", 0.4, 0.002, 0.3)], ["reverb", "20"], -4),
    "sfx_combo": ("seq", [note("square", p, 0.05, 0.001, 0.03, volume=0.35) for p in ("C6", "E6", "G6", "C7")],
                  [], -6),
    "sfx_place": ("seq", [note("sine", 140, 0.16, 0.001, 0.14, sweep_to=60)], ["overdrive", "5"], -4),
    # One per minigame: a row cleared, a train's horn, the magnet, a difference found, a fall.
    "sfx_line_clear": ("seq", [note("sawtooth", "C5", 0.25, 0.005, 0.12, volume=0.4, sweep_to="C7")],
                       ["lowpass", "4000", "reverb", "25"], -6),
    "sfx_train_horn": ("mix", [note("sawtooth", "A3", 0.6, 0.04, 0.2, volume=0.4),
                               note("sawtooth", "C#4", 0.6, 0.04, 0.2, volume=0.4)],
                       ["lowpass", "1200", "reverb", "30"], -6),
    "sfx_magnet": ("seq", [note("sine", 220, 0.35, 0.03, 0.15, sweep_to=440)], ["tremolo", "18", "60"], -7),
    "sfx_found": ("mix", [note("sine", "E6", 0.5, 0.002, 0.45), note("sine", "B6", 0.5, 0.002, 0.45, volume=0.5)],
                  ["reverb", "30"], -5),
    "sfx_stack_fall": ("seq", [note("brownnoise", None, 0.45, 0.005, 0.4)], ["lowpass", "500"], -5),
    "sfx_game_over": ("seq", [note("triangle", p, 0.22) for p in ("G4", "E4")] + [note("triangle", "C4", 0.6)],
                      ["reverb", "35"], -4),
}


def sox(*args):
    subprocess.run(["sox", "-R", *args], check=True, stderr=subprocess.PIPE)


def make(name, recipe, out_dir, work):
    combine, parts, effects, peak = recipe
    files = []
    for i, part in enumerate(parts):
        part_file = os.path.join(work, f"{name}_{i}.wav")
        sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", part_file, *part)
        files.append(part_file)
    joined = os.path.join(work, f"{name}.wav")
    if len(files) == 1:
        shutil.copy(files[0], joined)
    elif combine == "mix":
        sox("-m", *files, joined)
    else:
        sox(*files, joined)
    out = os.path.join(out_dir, f"{name}.wav")
    # Room for a reverb tail, the effects, then (working from the end) the silence after the
    # tail trimmed and a short fade so the clip stops without a click, and finally the level.
    tail = ["pad", "0", "0.4"] if "reverb" in effects else []
    ending = ["reverse", "silence", "1", "0.005", "-60d", "fade", "0.02", "reverse"]
    sox(joined, "-b", "16", out, *tail, *effects, *ending, "gain", "-n", str(peak))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "../../content/audio/sfx"))
    parser.add_argument("names", nargs="*", help="effects to make (all when none)")
    args = parser.parse_args()
    if not shutil.which("sox"):
        sys.exit("sfx: sox is missing (apt-get install sox)")
    unknown = [n for n in args.names if n not in EFFECTS]
    if unknown:
        sys.exit(f"sfx: no effect named {', '.join(unknown)}; effects: {', '.join(EFFECTS)}")
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="sfx-") as work:
        for name in args.names or EFFECTS:
            out = make(name, EFFECTS[name], args.out, work)
            print(f"sfx: {out} ({os.path.getsize(out) // 1024} KiB)")


if __name__ == "__main__":
    main()
