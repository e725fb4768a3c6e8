"""The five music tracks: short loops with a tune each, written so the end runs straight into the start (notes
and echoes that pass the end wrap round to the beginning)."""
import os

import numpy as np

from synth import RATE, envelope, harmonics, normalise, place, seconds, write_mp3


def note_hz(name):
    """'C4', 'F#5', 'Bb3' -> Hz."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        steps, rest = steps + 1, rest[1:]
    elif rest.startswith("b"):
        steps, rest = steps - 1, rest[1:]
    return 440.0 * 2 ** ((steps + 12 * (int(rest) - 4)) / 12)


def marimba(f, length):
    t = seconds(length)
    return (np.sin(2 * np.pi * f * t) + 0.25 * np.sin(2 * np.pi * 4 * f * t) * np.exp(-t * 30)) * \
        envelope(length, 0.002, 0.35)


def bell(f, length):
    t = seconds(length)
    return (np.sin(2 * np.pi * f * t + 1.2 * np.sin(2 * np.pi * 3.5 * f * t) * np.exp(-t * 6))) * \
        envelope(length, 0.002, 0.5)


def pluck(f, length):
    return harmonics(f, [1, 0.5, 0.3, 0.15, 0.08], length) * envelope(length, 0.002, 0.18)


def lead(f, length):
    t = seconds(length)
    vib = 1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t * 4)
    return harmonics(f * vib, [1, 0, 0.33, 0, 0.15, 0, 0.07], length) * envelope(length, 0.01, 0.4, 0.5, 0.05)


def bass(f, length):
    return harmonics(f, [1, 0.45, 0.15], length) * envelope(length, 0.004, 0.3, 0.4, 0.04)


def pad(f, length):
    out = sum(harmonics(f * d, [1, 0.5, 0.33, 0.25], length) for d in (0.997, 1.003))
    return out * envelope(length, length * 0.3, 10, 1.0, length * 0.4)


def kick(length=0.25):
    t = seconds(length)
    f = 45 + 110 * np.exp(-t * 30)
    return np.sin(2 * np.pi * np.cumsum(f) / RATE) * envelope(length, 0.001, 0.12)


def hat(rng, length=0.05):
    n = rng.uniform(-1, 1, int(length * RATE))
    return np.diff(n, prepend=0.0) * envelope(length, 0.0005, 0.015) * 0.5


def snare(rng, length=0.18):
    n = rng.uniform(-1, 1, int(length * RATE))
    return (np.diff(n, prepend=0.0) * 0.5 + 0.4 * np.sin(2 * np.pi * 190 * seconds(length))) * \
        envelope(length, 0.001, 0.06)


def shaker(rng, length=0.08):
    n = rng.uniform(-1, 1, int(length * RATE))
    return np.diff(n, prepend=0.0) * envelope(length, 0.02, 0.03) * 0.3


class Track:
    """A stereo loop of `bars` bars of 4 beats; notes are placed in beats."""

    def __init__(self, bpm, bars, rng):
        self.beat = 60.0 / bpm
        self.length = bars * 4 * self.beat
        self.buffer = np.zeros((2, int(round(self.length * RATE))))
        self.rng = rng

    def add(self, sound, beat, gain=1.0, pan=0.0):
        left, right = np.sqrt((1 - pan) / 2), np.sqrt((1 + pan) / 2)
        place(self.buffer[0], sound, beat * self.beat, gain * left, loop=True)
        place(self.buffer[1], sound, beat * self.beat, gain * right, loop=True)

    def melody(self, instrument, notes, start=0.0, gain=0.5, pan=0.0, hold=1.0):
        """notes: (name or None, beats) in order."""
        at = start
        for name, beats in notes:
            if name:
                self.add(instrument(note_hz(name), beats * self.beat * hold + 0.3), at, gain, pan)
            at += beats

    def chords(self, instrument, progression, beats_each, pattern, gain=0.2, pan=0.0):
        """Arpeggiates each chord with `pattern` (indices into the chord, one per half beat)."""
        for i, chord in enumerate(progression):
            for k, index in enumerate(pattern):
                self.add(instrument(note_hz(chord[index % len(chord)]), self.beat * 0.9), i * beats_each + k * 0.5,
                         gain, pan)

    def drums(self, pattern, bars):
        """pattern per bar: string of 8 half-beat steps; k kick, s snare, h hat, x shaker."""
        for bar in range(bars):
            for step, hit in enumerate(pattern):
                at = bar * 4 + step * 0.5
                if hit == "k":
                    self.add(kick(), at, 0.7)
                elif hit == "s":
                    self.add(snare(self.rng), at, 0.35)
                if hit in "hks":
                    self.add(hat(self.rng), at, 0.18, 0.3)
                if hit == "x":
                    self.add(shaker(self.rng), at, 0.5, -0.3)

    def echo(self, delay_beats=0.75, feedback=0.3):
        shift = int(round(delay_beats * self.beat * RATE))
        wet = np.roll(self.buffer, shift, axis=1) * feedback
        self.buffer[0] += wet[1] * 0.8
        self.buffer[1] += wet[0] * 0.8

    def samples(self):
        return normalise(self.buffer, 0.85)


def map_theme(rng):
    t = Track(100, 8, rng)
    prog = [["C3", "E3", "G3"], ["A2", "C3", "E3"], ["F2", "A2", "C3"], ["G2", "B2", "D3"]] * 2
    for i, chord in enumerate(prog):
        t.add(bass(note_hz(chord[0]), t.beat * 1.8), i * 4, 0.5)
        t.add(bass(note_hz(chord[2]), t.beat * 1.8), i * 4 + 2, 0.4)
    t.chords(marimba, [[n.replace("3", "4").replace("2", "4") for n in c] for c in prog], 4, [0, 1, 2, 1, 0, 2, 1, 2],
             0.16, -0.3)
    tune = [("E5", 1), ("G5", 1), ("C6", 1.5), ("B5", 0.5), ("A5", 1), ("G5", 1), ("E5", 2),
            ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1), ("G5", 1.5), ("F5", 0.5), ("E5", 1), ("D5", 1),
            ("E5", 1), ("G5", 1), ("C6", 1.5), ("D6", 0.5), ("E6", 1), ("D6", 1), ("C6", 2),
            ("A5", 1), ("C6", 1), ("B5", 1), ("G5", 1), ("A5", 1), ("B5", 1), ("C6", 2)]
    t.melody(bell, tune, 0, 0.34, 0.2)
    t.drums("k.h.x.h.", 8)
    t.echo()
    return t.samples()


def desert_theme(rng):
    t = Track(108, 8, rng)
    prog = [["A2", "C3", "E3"], ["A2", "C3", "E3"], ["D3", "F3", "A3"], ["E3", "G#3", "B3"]] * 2
    for i, chord in enumerate(prog):
        for k in range(4):
            t.add(bass(note_hz(chord[0]), t.beat * 0.8), i * 4 + k, 0.42 if k % 2 == 0 else 0.3)
    t.chords(pluck, [[n.replace("2", "4").replace("3", "4") for n in c] for c in prog], 4, [0, 2, 1, 2, 0, 2, 1, 2],
             0.14, 0.35)
    tune = [("E5", 0.5), ("F5", 0.5), ("E5", 1), ("C5", 1), ("A4", 1), ("B4", 0.5), ("C5", 0.5), ("D5", 1),
            ("E5", 2), ("F5", 1), ("E5", 0.5), ("D5", 0.5), ("C5", 1), ("D5", 1), ("B4", 1), ("G#4", 1), ("B4", 2),
            ("E5", 0.5), ("F5", 0.5), ("E5", 1), ("A5", 1), ("G#5", 1), ("F5", 0.5), ("E5", 0.5), ("D5", 1),
            ("C5", 2), ("D5", 1), ("C5", 0.5), ("B4", 0.5), ("A4", 1), ("B4", 1), ("G#4", 1), ("A4", 3)]
    t.melody(lead, tune, 0, 0.3, -0.1)
    t.drums("k.xsk.xs", 8)
    t.echo(0.5, 0.25)
    return t.samples()


def cotton_theme(rng):
    t = Track(120, 8, rng)
    prog = [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]] * 2
    for i, chord in enumerate(prog):
        for k in (0, 1.5, 2, 3.5):
            t.add(bass(note_hz(chord[0]), t.beat * 0.6), i * 4 + k, 0.45)
    t.chords(marimba, [[n.replace("2", "4").replace("3", "4") for n in c] for c in prog], 4, [0, 1, 2, 1, 2, 1, 0, 1],
             0.15, -0.25)
    tune = [("C5", 0.5), ("F5", 0.5), ("A5", 1), ("G5", 0.5), ("F5", 0.5), ("A5", 1), ("C6", 1),
            ("D6", 1), ("C6", 0.5), ("A5", 0.5), ("F5", 2),
            ("D5", 0.5), ("F5", 0.5), ("Bb5", 1), ("A5", 0.5), ("G5", 0.5), ("F5", 1), ("G5", 1), ("E5", 1),
            ("G5", 1), ("C6", 2),
            ("C5", 0.5), ("F5", 0.5), ("A5", 1), ("G5", 0.5), ("F5", 0.5), ("A5", 1), ("C6", 1),
            ("F6", 1), ("E6", 0.5), ("D6", 0.5), ("C6", 2),
            ("Bb5", 0.5), ("A5", 0.5), ("G5", 1), ("F5", 0.5), ("G5", 0.5), ("A5", 1), ("G5", 1), ("E5", 1),
            ("F5", 3)]
    t.melody(bell, tune, 0, 0.32, 0.2)
    t.drums("k.hsk.hs", 8)
    t.echo(0.75, 0.22)
    return t.samples()


def win_theme(rng):
    t = Track(128, 4, rng)
    prog = [["G3", "B3", "D4"], ["C4", "E4", "G4"], ["D4", "F#4", "A4"], ["G3", "B3", "D4"]]
    for i, chord in enumerate(prog):
        for k in range(4):
            t.add(bass(note_hz(chord[0].replace("4", "3").replace("3", "2")), t.beat * 0.8), i * 4 + k, 0.45)
    t.chords(pluck, prog, 4, [0, 1, 2, 1, 0, 1, 2, 1], 0.16, 0.3)
    tune = [("G5", 0.5), ("B5", 0.5), ("D6", 1), ("B5", 0.5), ("D6", 0.5), ("G6", 2),
            ("E6", 1), ("C6", 0.5), ("E6", 0.5), ("G6", 2),
            ("F#6", 1), ("E6", 0.5), ("D6", 0.5), ("A5", 1), ("F#6", 1),
            ("G6", 1.5), ("D6", 0.5), ("B5", 1), ("G5", 1)]
    t.melody(lead, tune, 0, 0.32, -0.1)
    t.melody(bell, tune, 0, 0.12, 0.3)
    t.drums("k.hsk.hs", 4)
    t.echo(0.5, 0.2)
    return t.samples()


def environment(rng):
    """A gentle outdoor loop: a soft pad, a breeze and bird chirps."""
    t = Track(60, 4, rng)
    for i, chord in enumerate([["C3", "G3", "E4"], ["A2", "E3", "C4"], ["F2", "C3", "A3"], ["G2", "D3", "B3"]]):
        for name in chord:
            t.add(pad(note_hz(name), t.beat * 4.6), i * 4, 0.12)
    breeze = rng.uniform(-1, 1, t.buffer.shape[1])
    smooth = np.convolve(breeze, np.ones(40) / 40, mode="same")
    swell = 0.5 + 0.5 * np.sin(2 * np.pi * np.arange(len(smooth)) / len(smooth) * 2)
    t.buffer += smooth * swell * 0.25
    for k in range(10):
        at = rng.uniform(0, 16)
        f0 = rng.uniform(2600, 3600)
        length = 0.09
        for n in range(rng.integers(2, 5)):
            tt = seconds(length)
            f = f0 * (1 + 0.25 * np.sin(np.pi * tt / length))
            chirp = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.sin(np.pi * tt / length) ** 2
            t.add(chirp, at + n * 0.14, 0.1, rng.uniform(-0.8, 0.8))
    return t.samples()


TRACKS = {"DivizeMap.mp3": map_theme, "CandyDesert_Music.mp3": desert_theme, "CottonCandy.mp3": cotton_theme,
          "DivizeWin.mp3": win_theme, "environment.mp3": environment}


def build(root, options):
    for index, (name, compose) in enumerate(TRACKS.items()):
        rng = np.random.default_rng(7100 + index)
        write_mp3(os.path.join(root, "Music", name), compose(rng), options.lame, 112)
