#!/usr/bin/env python3
"""Measures every clip of a folder the way an ear would check it first: length, peak, loudness,
clipped samples and, for loops, how big the step at the wrap-around is compared with the
clip's ordinary sample-to-sample steps (near 1 is seamless; a click shows as tens or more).

    tools/art/audio-report.py content/audio/music [content/audio/sfx ...]

Needs sox (with Ogg support: libsox-fmt-all or libsox-fmt-ogg).
"""

import array
import os
import subprocess
import sys
import tempfile
import wave


def decode(path, work):
    out = os.path.join(work, os.path.basename(path) + ".wav")
    subprocess.run(["sox", path, "-b", "16", out], check=True)
    return out


def measure(path):
    with tempfile.TemporaryDirectory() as work:
        wav = decode(path, work)
        with wave.open(wav) as w:
            channels, rate, frames = w.getnchannels(), w.getframerate(), w.getnframes()
            samples = array.array("h", w.readframes(frames))
    if sys.byteorder == "big":
        samples.byteswap()
    peak = max(abs(s) for s in samples) if samples else 0
    clipped = sum(1 for s in samples if s >= 32767 or s <= -32768)
    mean_square = sum(s * s for s in samples) / max(1, len(samples))
    steps = []
    for c in range(channels):
        channel = samples[c::channels]
        typical = sum(abs(channel[i + 1] - channel[i]) for i in range(len(channel) - 1))
        typical /= max(1, len(channel) - 1)
        wrap = abs(channel[0] - channel[-1]) if channel else 0
        steps.append(wrap / typical if typical else 0)
    return frames / rate, peak, mean_square, clipped, max(steps)


def db(value, full=32768):
    import math

    return 20 * math.log10(value / full) if value > 0 else float("-inf")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print(f"{'clip':<28}{'length s':>9}{'peak dB':>9}{'RMS dB':>8}{'clipped':>8}{'wrap step':>10}")
    for folder in sys.argv[1:]:
        for name in sorted(os.listdir(folder)):
            if not name.endswith((".ogg", ".wav")):
                continue
            length, peak, mean_square, clipped, wrap = measure(os.path.join(folder, name))
            print(f"{name:<28}{length:>9.3f}{db(peak):>9.1f}{db(mean_square ** 0.5):>8.1f}"
                  f"{clipped:>8}{wrap:>10.1f}")


if __name__ == "__main__":
    main()
