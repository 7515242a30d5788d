#!/usr/bin/env python3
"""Writes the game's music loops as MIDI, renders them with FluidSynth and encodes them to Ogg.

    tools/art/music.py [--out content/audio/music] [--keep DIR] [NAME ...]

Each piece is a few lines of data below: tempo, key, chords and instruments. The melody is
drawn from the chords by a seeded generator, so a run always writes the same notes. To loop
without a seam, the MIDI holds the loop three times and the middle pass is cut out
sample-exact: its opening already carries the reverb tail of the pass before it, as it will in
the game when the clip wraps around. The synthesiser's chorus and vibrato drift from pass to
pass, so the opening is also cross-faded from the third pass's opening, which is what truly
follows the cut's last sample.

Needs fluidsynth, the General MIDI soundfont (fluid-soundfont-gm), sox and oggenc.
"""

import argparse
import array
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

PPQ = 480
RATE = 44100
BLOCK = 64  # FluidSynth starts notes on 64-sample blocks: a loop of whole blocks repeats exactly
SEAM_SECONDS = 0.05
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
DRUMS = 9  # General MIDI's percussion channel

# Scale steps of the major scale, and the pentatonic subset the tunes are drawn from.
MAJOR = [0, 2, 4, 5, 7, 9, 11]
PENTATONIC = [0, 2, 4, 7, 9]

# A chord is a scale degree (1-7) with an optional "7" for a seventh; qualities follow the key.
KICK, SIDE_STICK, SNARE, CLAP, CLOSED_HAT, PEDAL_HAT, OPEN_HAT = 36, 37, 38, 39, 42, 44, 46
LOW_TOM, HIGH_TOM, CRASH, RIDE, TAMBOURINE, SHAKER = 45, 50, 49, 51, 54, 82

PIECES = {
    # Title: warm and open, strings and harp under a kalimba tune, no drums.
    "music_title": dict(
        bpm=80, key=62, seed=11,
        chords="1 5 6 4 | 1 5 4 5 | 6 4 1 5 | 4 5 1 1",
        pad=48, arp=46, lead=108, bass=32, lead_octave=1,
        drums=None, arp_style="rolling", lead_density=0.45,
    ),
    # Office: relaxed, electric piano and vibraphone over brushed drums.
    "music_office": dict(
        bpm=100, key=65, seed=23,
        chords="1 6 2 5 | 1 6 2 5 | 4 3 2 5 | 1 6 2 5 | 4 5 3 6 | 2 5 1 1",
        pad=4, arp=None, lead=11, bass=33, lead_octave=1, sevenths=True,
        drums="office", arp_style=None, lead_density=0.5,
    ),
    # Docks: busy and bright, strummed guitar and accordion with a steady beat.
    "music_docks": dict(
        bpm=120, key=67, seed=37,
        chords="1 4 5 1 | 6 4 5 5 | 1 4 5 1 | 6 4 5 1 | 4 1 5 6 | 4 1 5 1",
        pad=None, arp=25, lead=21, bass=33, lead_octave=1,
        drums="docks", arp_style="strum", lead_density=0.6,
    ),
    # Minigames: quick and playful, square lead over a synth bass and full drums.
    "music_minigame": dict(
        bpm=150, key=60, seed=53,
        chords="1 6 4 5 | 1 6 4 5 | 6 4 1 5 | 6 4 5 5 | 1 6 4 5 | 1 6 4 5 | 4 5 3 6 | 4 5 1 1",
        pad=89, arp=7, lead=80, bass=38, lead_octave=1, bass_style="eighths",
        drums="minigame", arp_style="pulse", lead_density=0.7,
    ),
}


class Track:
    """Notes of one MIDI channel, kept as absolute ticks until they are written."""

    def __init__(self, channel, program=None, volume=100, pan=64, reverb=40):
        self.channel = channel
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        for controller, value in ((7, volume), (10, pan), (91, reverb)):
            self.events.append((0, 0, bytes([0xB0 | channel, controller, value])))

    def note(self, tick, length, pitch, velocity):
        pitch = max(0, min(127, pitch))
        velocity = max(1, min(127, int(velocity)))
        self.events.append((tick, 2, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((tick + max(1, length), 1, bytes([0x80 | self.channel, pitch, 0])))

    def chunk(self):
        data = bytearray()
        last = 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += varlen(tick - last) + message
            last = tick
        data += varlen(0) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(out)


def write_midi(path, bpm, tracks):
    tempo = bytearray(varlen(0) + b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // bpm)[1:])
    tempo += varlen(0) + b"\xff\x58\x04\x04\x02\x18\x08"
    tempo += varlen(0) + b"\xff\x2f\x00"
    head = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, PPQ)
    with open(path, "wb") as f:
        f.write(head + b"MTrk" + struct.pack(">I", len(tempo)) + bytes(tempo))
        for track in tracks:
            f.write(track.chunk())


def parse_chords(text):
    return [c for bar in text.split("|") for c in bar.split()]


def chord_tones(key, degree, seventh):
    """Pitches (in the octave of key) of the diatonic triad or seventh chord on degree."""
    steps = [degree - 1 + i for i in (0, 2, 4, 6)[: 4 if seventh else 3]]
    return [key + MAJOR[s % 7] + 12 * (s // 7) for s in steps]


def scale_pitches(key, steps, low, high):
    return [p for p in range(low, high + 1) if (p - key) % 12 in steps]


def nearest(pitches, target):
    return min(pitches, key=lambda p: (abs(p - target), p))


# Melody rhythms for one bar, as (start, length) in eighths; chosen per phrase, then repeated.
RHYTHMS = [
    [(0, 2), (2, 1), (3, 1), (4, 3)],
    [(0, 1), (1, 1), (2, 2), (4, 2), (6, 2)],
    [(0, 3), (3, 1), (4, 2), (6, 1), (7, 1)],
    [(0, 2), (2, 2), (4, 4)],
    [(1, 1), (2, 1), (3, 1), (4, 2), (6, 2)],
    [(0, 1), (1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 2)],
]


def melody(piece, chords, rng):
    """A tune in four-bar phrases A A B A: the motif, its echo with another ending, a contrast,
    and the motif again closing home. A phrase that comes back keeps its first three bars'
    notes, so the loop has a tune one can hum back; every eighth phrase brings a new motif."""
    key = piece["key"] + 12 * piece["lead_octave"]
    pool = scale_pitches(key, PENTATONIC, key - 5, key + 14)
    tonics = [p for p in pool if (p - key) % 12 == 0]
    eighth = PPQ // 2
    notes = []
    motifs = {}  # label -> (rhythms of its four bars, notes of its first three bars)
    last = key + 4
    for phrase in range((len(chords) + 3) // 4):
        label = "B" if phrase % 4 == 2 else "A"
        if label not in motifs or (label == "A" and phrase % 8 == 4):
            busy = rng.random() < piece["lead_density"]
            rhythms = [r for r in RHYTHMS if len(r) >= 5] if busy else RHYTHMS
            motifs[label] = ([rng.choice(rhythms) for _ in range(4)], None)
        rhythms, kept = motifs[label]
        phrase_start = phrase * 4 * 8 * eighth
        if kept is not None:
            notes += [(phrase_start + t, length, pitch, velocity) for t, length, pitch, velocity in kept]
            last = kept[-1][2]
        fresh = []
        for bar_in_phrase in range(3 if kept is not None else 0, 4):
            bar = phrase * 4 + bar_in_phrase
            if bar >= len(chords):
                break
            tones = {(t - key) % 12 for t in chord_tones(key, int(chords[bar][0]), False)}
            tone_pool = [p for p in pool if (p - key) % 12 in tones]
            closing = bar_in_phrase == 3 and (phrase % 2 == 1 or bar == len(chords) - 1)
            rhythm = [(0, 2), (2, 2), (4, 4)] if closing else rhythms[bar_in_phrase]
            for i, (start, length) in enumerate(rhythm):
                strong = start % 4 == 0
                if closing and i == len(rhythm) - 1:
                    pitch = nearest(tonics, last)
                elif strong:
                    pitch = nearest(tone_pool, last + rng.choice([-3, -2, 0, 2, 3]))
                else:
                    pitch = rng.choice([p for p in pool if 0 < abs(p - last) <= 4] or pool)
                last = pitch
                t = bar_in_phrase * 8 * eighth + start * eighth
                fresh.append((t, length * eighth - 20, pitch, 92 if strong else 78))
        if kept is None:
            motifs[label] = (rhythms, [n for n in fresh if n[0] < 3 * 8 * eighth])
        notes += [(phrase_start + t, length, pitch, velocity) for t, length, pitch, velocity in fresh]
    return notes


def drum_pattern(style, bar):
    """Hits of one bar as (sixteenth, note, velocity); a fill closes every fourth bar."""
    hits = []
    fill = bar % 4 == 3
    if style == "office":
        for s in range(0, 16, 2):
            hits.append((s, CLOSED_HAT, 60 if s % 4 else 72))
        hits += [(0, KICK, 80), (6, KICK, 56), (8, KICK, 70), (4, SIDE_STICK, 70), (12, SIDE_STICK, 74)]
        if fill:
            hits += [(14, SIDE_STICK, 60), (15, SIDE_STICK, 50)]
    elif style == "docks":
        for s in range(16):
            hits.append((s, SHAKER, 58 if s % 2 else 70))
        hits += [(0, KICK, 96), (8, KICK, 90), (10, KICK, 70), (4, SNARE, 84), (12, SNARE, 88)]
        hits += [(4, TAMBOURINE, 60), (12, TAMBOURINE, 64)]
        if fill:
            hits += [(13, HIGH_TOM, 80), (14, HIGH_TOM, 76), (15, LOW_TOM, 84)]
    elif style == "minigame":
        for s in range(0, 16, 2):
            hits.append((s, CLOSED_HAT, 70 if s % 4 else 84))
        hits += [(0, KICK, 104), (4, SNARE, 96), (7, KICK, 80), (8, KICK, 100), (12, SNARE, 100)]
        hits.append((14, OPEN_HAT, 70))
        if fill:
            hits += [(13, SNARE, 70), (14, SNARE, 80), (15, SNARE, 92)]
    if bar % 8 == 0:
        hits.append((0, CRASH, 84 if style != "office" else 60))
    return hits


def arrange(piece):
    """All tracks of one pass through the loop, and its length in ticks."""
    rng = random.Random(piece["seed"])
    chords = parse_chords(piece["chords"])
    key = piece["key"]
    bar_ticks = 4 * PPQ
    sixteenth = PPQ // 4
    sevenths = piece.get("sevenths", False)
    tracks = []

    bass = Track(0, piece["bass"], volume=104, pan=60, reverb=20)
    pad = Track(1, piece["pad"], volume=70, pan=50, reverb=70) if piece["pad"] is not None else None
    arp = Track(2, piece["arp"], volume=84, pan=80, reverb=55) if piece["arp"] is not None else None
    lead = Track(3, piece["lead"], volume=96, pan=70, reverb=60)

    for bar, chord in enumerate(chords):
        t0 = bar * bar_ticks
        tones = chord_tones(key, int(chord[0]), sevenths)
        root = tones[0] - 24 if tones[0] - 24 >= 36 else tones[0] - 12
        fifth = root + 7
        if piece.get("bass_style") == "eighths":
            for s in range(0, 16, 2):
                bass.note(t0 + s * sixteenth, sixteenth * 2 - 30, root + (12 if s % 4 == 2 else 0), 92)
        else:
            bass.note(t0, 2 * PPQ - 40, root, 96)
            bass.note(t0 + 2 * PPQ, PPQ - 40, fifth, 84)
            bass.note(t0 + 3 * PPQ, PPQ - 40, root + 12 if bar % 2 else fifth, 78)
        if pad:
            for p in tones:
                pad.note(t0, bar_ticks - 10, p, 64)
        if arp:
            style = piece["arp_style"]
            voiced = tones + [tones[0] + 12]
            if style == "rolling":
                order = [0, 1, 2, 3, 2, 1, 2, 3]
                for i, k in enumerate(order):
                    arp.note(t0 + i * 2 * sixteenth, 2 * sixteenth * 2, voiced[k], 70 if i % 4 else 82)
            elif style == "strum":
                for s, down in ((0, True), (6, False), (8, True), (10, False), (12, True), (14, False)):
                    notes = voiced if down else list(reversed(voiced))
                    for j, p in enumerate(notes):
                        arp.note(t0 + s * sixteenth + j * 12, 2 * sixteenth - 20, p, 84 if down else 66)
            elif style == "pulse":
                # Chords on the off-beats, under the tune's register, to push the groove.
                for s in range(2, 16, 4):
                    for p in tones:
                        arp.note(t0 + s * sixteenth, sixteenth, p, 62)
        if piece["drums"]:
            drums = tracks_drums(tracks)
            for s, note, velocity in drum_pattern(piece["drums"], bar):
                drums.note(t0 + s * sixteenth, sixteenth, note, velocity)

    for start, length, pitch, velocity in melody(piece, chords, rng):
        lead.note(start, length, pitch, velocity)

    tracks += [t for t in (bass, pad, arp, lead) if t]
    return tracks, len(chords) * bar_ticks


def tracks_drums(tracks):
    for t in tracks:
        if t.channel == DRUMS:
            return t
    drums = Track(DRUMS, None, volume=96, reverb=30)
    tracks.append(drums)
    return drums


def repeat(tracks, length, times):
    """The same tracks with every note played `times` times in a row."""
    out = []
    for t in tracks:
        copy = Track.__new__(Track)
        copy.channel = t.channel
        copy.events = [e for e in t.events if e[1] == 0]
        notes = [e for e in t.events if e[1] != 0]
        for n in range(times):
            copy.events += [(tick + n * length, order, msg) for tick, order, msg in notes]
        out.append(copy)
    return out


def cut_loop(raw, out, loop):
    """Writes frames [loop, 2 loop) of raw, its opening faded in from frames [2 loop, ...)."""
    with wave.open(raw) as w:
        channels, width, rate = w.getnchannels(), w.getsampwidth(), w.getframerate()
        if width != 2:
            raise RuntimeError(f"{raw}: expected 16-bit samples")
        samples = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    seam = int(SEAM_SECONDS * rate)
    if len(samples) < (2 * loop + seam) * channels:
        raise RuntimeError(f"{raw}: shorter than two loops")
    body = samples[loop * channels : 2 * loop * channels]
    follow = samples[2 * loop * channels : (2 * loop + seam) * channels]
    for i in range(seam * channels):
        w_in = (i // channels) / seam
        body[i] = round((1 - w_in) * follow[i] + w_in * body[i])
    if sys.byteorder == "big":
        body.byteswap()
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(body.tobytes())


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def render(name, piece, out_dir, work):
    tracks, length = arrange(piece)
    midi = os.path.join(work, name + ".mid")
    write_midi(midi, piece["bpm"], repeat(tracks, length, 3))
    raw = os.path.join(work, name + ".raw.wav")
    run("fluidsynth", "-ni", "-q", "-g", "0.6", "-r", str(RATE), "-F", raw, SOUNDFONT, midi)
    seconds = length / PPQ * 60 / piece["bpm"]
    loop_samples = round(seconds * RATE)
    if loop_samples % BLOCK:
        raise RuntimeError(f"{name}: a loop of {loop_samples} samples is not a whole number of "
                           f"{BLOCK}-sample blocks; change the tempo or the number of bars")
    looped = os.path.join(work, name + ".loop.wav")
    cut_loop(raw, looped, loop_samples)
    # Brought to a peak of -1 dBFS so no piece clips and all sit at one level.
    cut = os.path.join(work, name + ".wav")
    run("sox", "-R", looped, cut, "gain", "-n", "-1")
    ogg = os.path.join(out_dir, name + ".ogg")
    # A fixed stream serial keeps the file the same from run to run, so git sees no change.
    run("oggenc", "-Q", "-q", "3", "-s", str(zlib.crc32(name.encode()) & 0x7FFFFFFF), "-o", ogg, cut)
    print(f"music: {name}: {seconds:.1f} s loop ({loop_samples} samples), "
          f"{os.path.getsize(ogg) // 1024} KiB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "../../content/audio/music"))
    parser.add_argument("--keep", help="keep the MIDI and WAV files in this folder")
    parser.add_argument("names", nargs="*", help="pieces to render (all when none)")
    args = parser.parse_args()
    for tool in ("fluidsynth", "sox", "oggenc"):
        if not shutil.which(tool):
            sys.exit(f"music: {tool} is missing (apt-get install fluidsynth sox vorbis-tools)")
    if not os.path.exists(SOUNDFONT):
        sys.exit(f"music: {SOUNDFONT} is missing (apt-get install fluid-soundfont-gm)")
    unknown = [n for n in args.names if n not in PIECES]
    if unknown:
        sys.exit(f"music: no piece named {', '.join(unknown)}; pieces: {', '.join(PIECES)}")
    os.makedirs(args.out, exist_ok=True)
    work = args.keep or tempfile.mkdtemp(prefix="music-")
    os.makedirs(work, exist_ok=True)
    try:
        for name in args.names or PIECES:
            render(name, PIECES[name], args.out, work)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
