#!/usr/bin/env python3
"""Synthesizes every sound of the game into content/sound/ (16-bit mono 44.1 kHz WAV).

    python3 tools/sound/build.py            # writes the repository's content/sound/
    python3 tools/sound/build.py --out DIR  # writes DIR/sound/

Standard library only; every random choice comes from fixed seeds, so each run writes the
same bytes. Loops are rendered on a circular buffer (a note's tail wraps to the start), so
they repeat without a seam.
"""
import argparse
import array
import math
import os
import random
import wave

RATE = 44100
TAU = 2 * math.pi
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


NOTE = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def n(name):
    """MIDI number of a note such as 'C5' or 'F#4'."""
    return 12 * (int(name[-1]) + 1) + NOTE[name[:-1]]


class Track:
    """A mono mix buffer; with loop=True everything written past the end wraps to the start."""

    def __init__(self, seconds, loop=False):
        self.n = int(round(seconds * RATE))
        self.buf = [0.0] * self.n
        self.loop = loop

    def add(self, start_s, samples, gain=1.0):
        i0 = int(round(start_s * RATE))
        buf, n_ = self.buf, self.n
        for k, v in enumerate(samples):
            i = i0 + k
            if i >= n_:
                if not self.loop:
                    break
                i %= n_
            buf[i] += v * gain


def env_exp(count, attack, decay):
    """Fast attack then exponential decay (times in seconds)."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(count):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) / (decay * RATE)))
    return out


def env_adsr(count, a, d, s, r):
    A, D, R = int(a * RATE), int(d * RATE), int(r * RATE)
    out = []
    for i in range(count):
        if i < A:
            v = i / max(1, A)
        elif i < A + D:
            v = 1 - (1 - s) * (i - A) / max(1, D)
        else:
            v = s
        if i > count - R:
            v *= max(0.0, (count - i) / max(1, R))
        out.append(v)
    return out


def tone(freq, seconds, partials=((1, 1.0),), env=None, vibrato=0.0, vib_rate=5.5, glide_to=None, phase=0.0):
    """Additive tone: partials are (ratio, amplitude); optional glide and vibrato."""
    count = int(seconds * RATE)
    env = env or env_exp(count, 0.005, seconds / 4)
    out = [0.0] * count
    ph = [phase] * len(partials)
    for i in range(count):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / count)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vib_rate * t)
        v = 0.0
        for j, (ratio, amp) in enumerate(partials):
            ph[j] += TAU * f * ratio / RATE
            v += amp * math.sin(ph[j])
        out[i] = v * env[i]
    return out


def noise(seconds, seed, env=None):
    r = random.Random(seed)
    count = int(seconds * RATE)
    env = env or [1.0] * count
    return [(r.random() * 2 - 1) * env[i] for i in range(count)]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a number or a per-sample list."""
    out = []
    y = 0.0
    for i, v in enumerate(x):
        c = cutoff[i] if isinstance(cutoff, list) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    lp = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, lo, hi):
    return lowpass(highpass(x, lo), hi)


def saw(freq, seconds, env, detune=0.0):
    """Band-limited-ish saw from a handful of partials (soft, pastel brass)."""
    parts = [(k, 1.0 / k) for k in range(1, 9)]
    a = tone(freq, seconds, parts, env)
    if detune:
        b = tone(freq * (1 + detune), seconds, parts, env, phase=1.0)
        a = [(p + q) * 0.5 for p, q in zip(a, b)]
    return a


BELL = ((1, 1.0), (2.0, 0.35), (2.76, 0.25), (5.4, 0.08))
PLUCK = ((1, 1.0), (2, 0.4), (3, 0.15), (4, 0.06))


def normalise(buf, peak):
    m = max(1e-9, max(abs(v) for v in buf))
    g = peak / m
    return [v * g for v in buf]


def fade_edges(buf, ms=4):
    k = int(ms / 1000 * RATE)
    for i in range(min(k, len(buf))):
        buf[i] *= i / k
        buf[-1 - i] *= i / k
    return buf


def write(path, buf):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array.array("h", [max(-32767, min(32767, int(round(v * 32767)))) for v in buf])
    if data.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if array.array("h", [1]).tobytes() != b"\x01\x00":
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# ----- effects ---------------------------------------------------------------------------------

def button():
    t = Track(0.12)
    t.add(0, tone(1250, 0.1, ((1, 1.0), (2, 0.2)), env_exp(int(0.1 * RATE), 0.001, 0.018), glide_to=700))
    t.add(0, lowpass(noise(0.012, 1, env_exp(int(0.012 * RATE), 0.0005, 0.003)), 5000), 0.4)
    return fade_edges(t.buf)


def popup():
    t = Track(0.35)
    t.add(0, tone(420, 0.18, ((1, 1.0), (2, 0.25)), env_exp(int(0.18 * RATE), 0.004, 0.07), glide_to=980))
    t.add(0.09, tone(1320, 0.25, BELL, env_exp(int(0.25 * RATE), 0.002, 0.07)), 0.35)
    return fade_edges(t.buf)


def positive():
    t = Track(0.75)
    for k, (note, at) in enumerate((("E6", 0.0), ("G#6", 0.08), ("B6", 0.16), ("E7", 0.24))):
        t.add(at, tone(midi(n(note)), 0.5, BELL, env_exp(int(0.5 * RATE), 0.002, 0.12)), 0.8 - 0.1 * k)
    return fade_edges(t.buf)


def coins():
    t = Track(0.9)
    r = random.Random(7)
    at = 0.0
    for k in range(7):
        f = r.choice([2093, 2349, 2637, 3136]) * r.uniform(0.99, 1.01)
        t.add(at, tone(f, 0.35, ((1, 1.0), (2.41, 0.4), (3.9, 0.2)), env_exp(int(0.35 * RATE), 0.001, 0.06)),
              r.uniform(0.5, 1.0))
        at += r.uniform(0.05, 0.09)
    return fade_edges(t.buf)


def ding():
    t = Track(1.4)
    t.add(0, tone(midi(n("E6")), 1.4, BELL, env_exp(int(1.4 * RATE), 0.002, 0.35)))
    t.add(0, tone(midi(n("B6")), 1.0, BELL, env_exp(int(1.0 * RATE), 0.002, 0.25)), 0.3)
    return fade_edges(t.buf)


def throw():
    dur = 0.5
    count = int(dur * RATE)
    envv = [math.sin(math.pi * min(1.0, i / count)) ** 2 for i in range(count)]
    x = noise(dur, 3, envv)
    cut = [400 + 5000 * (i / count) ** 1.5 for i in range(count)]
    y = lowpass(highpass(x, 250), cut)
    t = Track(0.55)
    t.add(0, y)
    t.add(0.38, lowpass(noise(0.08, 4, env_exp(int(0.08 * RATE), 0.001, 0.02)), 1800), 0.8)
    t.add(0.38, tone(110, 0.15, ((1, 1.0),), env_exp(int(0.15 * RATE), 0.001, 0.04), glide_to=60), 0.8)
    return fade_edges(t.buf)


def time_counter():
    t = Track(0.09)
    t.add(0, tone(1900, 0.06, ((1, 1.0), (2.7, 0.3)), env_exp(int(0.06 * RATE), 0.0005, 0.01)))
    t.add(0, tone(950, 0.06, ((1, 1.0),), env_exp(int(0.06 * RATE), 0.0005, 0.012)), 0.5)
    return fade_edges(t.buf)


def glitter():
    t = Track(1.0)
    r = random.Random(11)
    for k in range(26):
        at = k * 0.028 + r.uniform(0, 0.01)
        f = r.uniform(2800, 7200)
        t.add(at, tone(f, 0.18, ((1, 1.0), (1.5, 0.2)), env_exp(int(0.18 * RATE), 0.001, 0.04)),
              0.25 + 0.75 * (1 - k / 26) * r.uniform(0.6, 1.0))
    t.add(0, highpass(noise(0.9, 12, env_exp(int(0.9 * RATE), 0.01, 0.25)), 6000), 0.12)
    return fade_edges(t.buf)


def victory():
    t = Track(2.6)
    seq = [("C5", 0.0, 0.16), ("E5", 0.14, 0.16), ("G5", 0.28, 0.16), ("C6", 0.42, 0.5)]
    for note, at, d in seq:
        env = env_adsr(int((d + 0.2) * RATE), 0.01, 0.08, 0.7, 0.15)
        t.add(at, lowpass(saw(midi(n(note)), d + 0.2, env, 0.004), 3500), 0.5)
        t.add(at, tone(midi(n(note)) * 2, d + 0.2, BELL, env_exp(int((d + 0.2) * RATE), 0.002, 0.15)), 0.2)
    for note in ("C5", "E5", "G5", "C6"):   # the held chord
        env = env_adsr(int(1.6 * RATE), 0.04, 0.3, 0.6, 0.7)
        t.add(0.95, lowpass(saw(midi(n(note)), 1.6, env, 0.005), 2800), 0.28)
    t.add(0.95, glitter()[:int(1.0 * RATE)], 0.35)
    t.add(0.95, tone(midi(n("C3")), 1.2, ((1, 1.0), (2, 0.3)), env_exp(int(1.2 * RATE), 0.005, 0.4)), 0.5)
    return fade_edges(t.buf)


def fail():
    t = Track(1.9)
    for k, (note, at, d) in enumerate((("G4", 0.0, 0.3), ("F#4", 0.32, 0.3), ("F4", 0.64, 0.3), ("E4", 0.96, 0.85))):
        env = env_adsr(int(d * RATE), 0.02, 0.1, 0.7, 0.12)
        x = tone(midi(n(note)), d, ((1, 1.0), (3, 0.3), (5, 0.12)), env, vibrato=0.012 if k == 3 else 0.004, vib_rate=5.0)
        t.add(at, lowpass(x, 1800), 0.7)
    return fade_edges(t.buf)


def camera_shutter():
    t = Track(0.3)
    for at, seed, cut in ((0.0, 21, 3500), (0.09, 22, 2500)):
        x = noise(0.05, seed, env_exp(int(0.05 * RATE), 0.0005, 0.008))
        t.add(at, bandpass(x, 600, cut))
        t.add(at, tone(180, 0.04, ((1, 1.0),), env_exp(int(0.04 * RATE), 0.0005, 0.01)), 0.4)
    return fade_edges(t.buf)


# ----- loops -----------------------------------------------------------------------------------

def kick(t, at, gain=1.0):
    t.add(at, tone(120, 0.22, ((1, 1.0),), env_exp(int(0.22 * RATE), 0.001, 0.07), glide_to=48), gain)


def hat(t, at, seed, gain=1.0):
    t.add(at, highpass(noise(0.05, seed, env_exp(int(0.05 * RATE), 0.0005, 0.012)), 7000), gain)


def clap(t, at, seed, gain=1.0):
    t.add(at, bandpass(noise(0.16, seed, env_exp(int(0.16 * RATE), 0.001, 0.05)), 900, 4500), gain)


def matchmaking_loop():
    bpm = 120
    beat = 60 / bpm
    bars = 2
    t = Track(bars * 4 * beat, loop=True)
    arp = ["A4", "C5", "E5", "A5", "G4", "B4", "D5", "G5"]
    for step in range(bars * 8):
        at = step * beat / 2
        note = arp[step % len(arp)] if step < 8 else ["F4", "A4", "C5", "F5", "G4", "B4", "D5", "G5"][step % 8]
        t.add(at, tone(midi(n(note)), 0.4, PLUCK, env_exp(int(0.4 * RATE), 0.002, 0.09)), 0.35)
        hat(t, at + beat / 4, 100 + step, 0.12)
    for b in range(bars * 4):
        kick(t, b * beat, 0.55)
        # a soft rising "searching" blip every beat
        t.add(b * beat, tone(midi(n("E6")), 0.12, BELL, env_exp(int(0.12 * RATE), 0.002, 0.03), glide_to=midi(n("A6"))), 0.12)
    for bar, root in enumerate(("A2", "F2")):
        env = env_adsr(int(4 * beat * RATE), 0.02, 0.2, 0.6, 0.1)
        t.add(bar * 4 * beat, lowpass(saw(midi(n(root)), 4 * beat, env), 600), 0.3)
    return t.buf


def mode_selection_loop():
    bpm = 150
    beat = 60 / bpm
    t = Track(4 * beat * 2, loop=True)
    scale = ["C5", "D5", "E5", "G5", "A5", "C6", "A5", "G5", "E5", "D5", "C5", "G4", "C5", "E5", "G5", "C6"]
    for step, note in enumerate(scale):
        at = step * beat / 2
        t.add(at, tone(midi(n(note)), 0.25, BELL, env_exp(int(0.25 * RATE), 0.001, 0.06)), 0.4)
        t.add(at, tone(2600, 0.03, ((1, 1.0),), env_exp(int(0.03 * RATE), 0.0005, 0.006)), 0.25)   # roulette click
    for b in range(8):
        kick(t, b * beat, 0.35 if b % 2 == 0 else 0.2)
    return t.buf


CHORDS = {"C": ["C4", "E4", "G4"], "G": ["B3", "D4", "G4"], "Am": ["C4", "E4", "A4"], "F": ["C4", "F4", "A4"],
          "Em": ["B3", "E4", "G4"], "Dm": ["D4", "F4", "A4"]}
ROOTS = {"C": "C2", "G": "G2", "Am": "A2", "F": "F2", "Em": "E2", "Dm": "D2"}


def music_loop():
    """12 bars of gentle pop at 120 BPM (24 s): pad, plucked arpeggio, bass, light drums, bell tune."""
    bpm = 120
    beat = 60 / bpm
    bar = 4 * beat
    prog = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G"]
    t = Track(len(prog) * bar, loop=True)
    for i, ch in enumerate(prog):
        at = i * bar
        for note in CHORDS[ch]:
            env = env_adsr(int(bar * RATE), 0.25, 0.4, 0.7, 0.3)
            pad = tone(midi(n(note)), bar, ((1, 1.0), (2, 0.15), (3, 0.05)), env, vibrato=0.002, vib_rate=4.0)
            t.add(at, pad, 0.07)
        notes = CHORDS[ch] + [CHORDS[ch][1][:-1] + str(int(CHORDS[ch][1][-1]) + 1)]
        pattern = [0, 1, 2, 3, 2, 1, 2, 3]
        for s, idx in enumerate(pattern):
            nn = n(notes[idx]) + 12
            t.add(at + s * beat / 2, tone(midi(nn), 0.35, PLUCK, env_exp(int(0.35 * RATE), 0.002, 0.08)), 0.09)
        root = n(ROOTS[ch]) + 12
        for b, off in ((0, 0), (1.5, 0), (2, 0), (3, 7)):
            t.add(at + b * beat, tone(midi(root + off), 0.45, ((1, 1.0), (2, 0.25)), env_exp(int(0.45 * RATE), 0.004, 0.18)),
                  0.22)
        for b in range(4):
            kick(t, at + b * beat, 0.35 if b in (0, 2) else 0.0)
            if b in (1, 3):
                clap(t, at + b * beat, 500 + i * 4 + b, 0.12)
            hat(t, at + b * beat + beat / 2, 900 + i * 8 + b, 0.05)
    # bell melody: one phrase per four bars, varied on the second and third pass
    phrase = [("E5", 0, 1), ("G5", 1, 1), ("A5", 2, 1.5), ("G5", 3.5, 0.5), ("E5", 4, 2), ("D5", 6, 2),
              ("C5", 8, 1), ("D5", 9, 1), ("E5", 10, 1), ("G5", 11, 1), ("A5", 12, 1.5), ("G5", 13.5, 0.5), ("E5", 14, 2)]
    for rep in range(3):
        shift = [0, 0, 5][rep]
        for note, b, d in phrase:
            if rep == 1 and b >= 12:
                continue
            at = rep * 4 * bar + b * beat
            nn = n(note) + (shift if note in ("C5", "D5") else 0)
            t.add(at, tone(midi(nn), d * beat + 0.4, BELL, env_exp(int((d * beat + 0.4) * RATE), 0.004, 0.3)), 0.12)
    return t.buf


CLIPS = [
    ("button.wav", button, 0.85), ("popup.wav", popup, 0.85), ("positive.wav", positive, 0.8), ("coins.wav", coins, 0.8),
    ("ding.wav", ding, 0.8), ("throw.wav", throw, 0.85), ("time_counter.wav", time_counter, 0.75),
    ("glitter.wav", glitter, 0.7), ("victory.wav", victory, 0.85), ("fail.wav", fail, 0.6),
    ("camera_shutter.wav", camera_shutter, 0.85), ("matchmaking_loop.wav", matchmaking_loop, 0.7),
    ("mode_selection_loop.wav", mode_selection_loop, 0.7), ("music_loop.wav", music_loop, 0.55),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "content"))
    ap.add_argument("--only", default="", help="comma-separated file names to rebuild")
    args = ap.parse_args()
    only = set(filter(None, args.only.split(",")))
    for name, make, peak in CLIPS:
        if only and name not in only:
            continue
        buf = normalise(make(), peak)
        write(os.path.join(args.out, "sound", name), buf)
        print("%-26s %6.2f s" % (name, len(buf) / RATE))


if __name__ == "__main__":
    main()
