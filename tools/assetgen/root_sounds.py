"""The 50 sound effects, synthesised: pops, bounces, swooshes, chimes, clicks, zaps and a cartoon voice for every
"Vox" name. Names and their odd extension case are the game's own."""
import os

import numpy as np

from synth import (RATE, envelope, glide, harmonics, highpass, lowpass, noise, normalise, place, seconds, sine,
                   voice, write_mp3)


def pop(rng, pitch):
    length = 0.28
    body = sine(glide(900 * pitch, 260 * pitch, length, 0.5)) * envelope(length, 0.002, 0.05)
    snap = lowpass(noise(0.03, rng), 3000) * envelope(0.03, 0.001, 0.008)
    out = np.zeros(int(length * RATE))
    place(out, body, 0)
    place(out, snap, 0, 0.8)
    sparkle = sine(2400 * pitch, 0.2) * envelope(0.2, 0.002, 0.05) * 0.25
    place(out, sparkle, 0.03)
    return out


def boing(pitch, length=0.45):
    t = seconds(length)
    f = 220 * pitch * (1 + 0.5 * np.exp(-t * 8) * np.sin(2 * np.pi * 14 * t)) * (1 + t * 0.8)
    return harmonics(f, [1, 0.3, 0.1]) * envelope(length, 0.003, 0.18)


def swoosh(rng, length, rising):
    n = noise(length, rng)
    t = seconds(length) / length
    cut = (600 + 4000 * (t if rising else 1 - t))
    out = np.empty_like(n)
    acc = 0.0
    for i, x in enumerate(n):
        a = np.exp(-2 * np.pi * cut[i] / RATE)
        acc = (1 - a) * x + a * acc
        out[i] = acc
    return out * np.sin(np.pi * t) ** 1.5


def chime(notes, gap, bell=True, length=0.5):
    out = np.zeros(int((gap * len(notes) + length) * RATE))
    for i, f in enumerate(notes):
        tone = harmonics(f, [1, 0.0, 0.35, 0.0, 0.12] if bell else [1, 0.4, 0.2], length)
        if bell:
            tone += 0.3 * sine(f * 2.76, length)
        place(out, tone * envelope(length, 0.002, length * 0.35), i * gap)
    return out


def click(rng, pitch):
    out = highpass(noise(0.03, rng), 2000) * envelope(0.03, 0.0005, 0.004)
    return out + sine(1800 * pitch, 0.03) * envelope(0.03, 0.0005, 0.01) * 0.6


def thud(rng, pitch=1.0, length=0.2):
    return (sine(glide(160 * pitch, 60 * pitch, length)) * envelope(length, 0.002, 0.06) +
            lowpass(noise(length, rng), 700) * envelope(length, 0.001, 0.02) * 0.6)


def zap(length=0.6):
    t = seconds(length)
    carrier = glide(1400, 300, length)
    mod = np.sin(2 * np.pi * np.cumsum(carrier * 0.5) / RATE) * 3
    out = np.sin(2 * np.pi * np.cumsum(carrier) / RATE + mod) * envelope(length, 0.005, 0.25)
    return out * (0.6 + 0.4 * np.sign(np.sin(2 * np.pi * 30 * t)))


def stereo(mono, pan):
    """pan -1 left .. +1 right."""
    left, right = np.sqrt((1 - pan) / 2), np.sqrt((1 + pan) / 2)
    return np.vstack([mono * left, mono * right])


C5, E5, G5, C6, E6, G6, C7 = 523.25, 659.25, 783.99, 1046.5, 1318.5, 1568.0, 2093.0


def effects(rng):
    s = {}
    beep = harmonics(880, [1, 0, 0.3], 0.12) * envelope(0.12, 0.003, 0.5, 0.8, 0.02)
    low = harmonics(660, [1, 0, 0.3], 0.12) * envelope(0.12, 0.003, 0.5, 0.8, 0.02)
    alarm = np.zeros(int(0.9 * RATE))
    for i in range(3):
        place(alarm, beep, i * 0.3)
        place(alarm, low, i * 0.3 + 0.14)
    s["Alarm_5Left.MP3"] = alarm
    for i, p in enumerate((1.0, 1.12, 1.26), start=1):
        s[f"DivizeBurst-{i}.mp3"] = pop(rng, p)
    s["CloseDialog.MP3"] = np.concatenate([swoosh(rng, 0.22, False) * 0.7, click(rng, 0.8)])
    s["coinBurst.MP3"] = chime([E6, G6, C7, G6 * 2], 0.06, True, 0.6)
    s["DoubleFish_FX.MP3"] = zap()
    s["ExitLevel.MP3"] = chime([G5, E5, C5], 0.12, False, 0.4)
    launch = sine(glide(320, 90, 0.3)) * envelope(0.3, 0.003, 0.09)
    launch[: int(0.25 * RATE)] += swoosh(rng, 0.25, True) * 0.5
    s["DivizeLaunch.mp3"] = launch
    s["DivizeBumpsDivize.mp3"] = thud(rng, 1.4, 0.16)
    for i, p in enumerate((1.0, 1.19, 1.41), start=1):
        s[f"candyBounce{i}.mp3"] = boing(p)
    drop = np.concatenate([sine(glide(1800, 600, 0.35)) * envelope(0.35, 0.02, 1.0, 0.8, 0.03) * 0.4,
                           pop(rng, 0.7)])
    s["CandyDrop.mp3"] = drop
    knock = thud(rng, 2.2, 0.12)
    knock[: int(0.03 * RATE)] += click(rng, 0.6)
    s["DivizeBumpsWall_L.mp3"] = stereo(knock, -0.7)
    s["DivizeBumpsWall_R.mp3"] = stereo(knock, 0.7)
    s["DivizeSwap.mp3"] = np.concatenate([swoosh(rng, 0.12, True), swoosh(rng, 0.12, False)]) + \
        np.concatenate([sine(glide(500, 900, 0.24)) * envelope(0.24, 0.01, 0.1) * 0.3])
    goal = pop(rng, 0.6) * 1.2
    goal = np.concatenate([goal, np.zeros(int(0.5 * RATE))])
    place(goal, chime([C6, E6, G6, C7], 0.05, True, 0.5) * 0.6, 0.05)
    s["DivizeBurst-Goal.mp3"] = goal
    metal = np.zeros(int(0.7 * RATE))
    for ratio, gain in ((1.0, 1), (2.4, 0.5), (3.9, 0.35), (5.4, 0.2)):
        place(metal, sine(700 * ratio, 0.7) * envelope(0.7, 0.001, 0.25 / ratio ** 0.5) * gain, 0)
    s["MetalBubble.MP3"] = metal
    s["OpenDialog.MP3"] = np.concatenate([swoosh(rng, 0.2, True) * 0.7, pop(rng, 1.5)[: int(0.15 * RATE)]])
    pause = np.zeros(int(0.35 * RATE))
    place(pause, harmonics(C6, [1, 0.2], 0.1) * envelope(0.1, 0.002, 0.04), 0)
    place(pause, harmonics(G5, [1, 0.2], 0.12) * envelope(0.12, 0.002, 0.05), 0.12)
    s["Pause.MP3"] = pause
    s["DivizeDrop-Goal.mp3"] = sine(glide(1500, 300, 0.6, 1.5)) * envelope(0.6, 0.02, 1.0, 0.9, 0.08) * \
        (1 + 0.08 * np.sin(2 * np.pi * 9 * seconds(0.6)))
    rainbow = np.zeros(int(1.0 * RATE))
    for i, f in enumerate([C5, E5, G5, C6, E6, G6, C7, E6 * 2]):
        place(rainbow, harmonics(f, [1, 0, 0.3], 0.4) * envelope(0.4, 0.002, 0.15), i * 0.06, 0.7)
    place(rainbow, swoosh(rng, 0.6, True) * 0.3, 0)
    s["RainbowfishFX.MP3"] = rainbow
    restart = np.concatenate([sine(glide(300, 1200, 0.25, 0.7)) * envelope(0.25, 0.01, 1, 0.8, 0.03) * 0.6,
                              chime([C6], 0.1, False, 0.25)])
    s["RestartLevel.MP3"] = restart
    s["TogglePress.MP3"] = click(rng, 1.0)
    s["ToggleRelease.MP3"] = click(rng, 0.75)
    return s


def voices(rng):
    v = {}
    v["VoxBoost-Conie.mp3"] = voice([("o", 0.16, 380, 420, "k"), ("i", 0.26, 470, 600, "m")], rng)
    v["Vox-LetsParty.mp3"] = voice([("eh", 0.13, 400, 430, None), ("a", 0.18, 450, 520, "p"),
                                    ("i", 0.3, 560, 700, "t")], rng)
    v["VoxBoost-KarlBoom.mp3"] = np.concatenate([voice([("a", 0.14, 300, 320, "k"), ("u", 0.3, 280, 180, "p")],
                                                       rng, 0.9), thud(rng, 0.7, 0.35)])
    for i, (vowel, f0, f1) in enumerate((("i", 520, 760), ("o", 600, 380), ("a", 480, 700), ("u", 560, 420),
                                         ("e", 650, 900)), start=1):
        v[f"DivizeDrop-Vox{i}.mp3"] = voice([(vowel, 0.34, f0, f1, "h" if i % 2 else None)], rng)
    v["Vox-Canday.mp3"] = voice([("a", 0.14, 430, 470, "k"), ("eh", 0.12, 470, 440, "m"),
                                 ("e", 0.24, 520, 640, "t")], rng)
    v["Vox-CheckPlease.mp3"] = voice([("eh", 0.14, 420, 440, "s"), ("i", 0.3, 480, 560, "p")], rng)
    v["Vox-Surprised.mp3"] = voice([("o", 0.4, 420, 780, "h")], rng)
    laugh = [("a", 0.1, 520 - k * 25, 480 - k * 25, "h") for k in range(5)]
    v["Vox-GrooverLaugh.mp3"] = voice(laugh, rng)
    v["Vox-Yay.mp3"] = voice([("a", 0.18, 480, 560, "y"), ("i", 0.22, 600, 720, None)], rng)
    v["Vox-Mine2.mp3"] = voice([("a", 0.2, 520, 480, "m"), ("i", 0.18, 470, 420, None)], rng, 1.1)
    v["Vox-Mine.mp3"] = voice([("a", 0.22, 460, 520, "m"), ("i", 0.2, 540, 500, None)], rng)
    v["Vox-Woohoo.mp3"] = voice([("u", 0.22, 420, 620, "h"), ("u", 0.3, 560, 820, "h")], rng)
    v["VoxShort-Gimme.mp3"] = voice([("i", 0.1, 500, 520, "g"), ("i", 0.13, 560, 620, "m")], rng)
    v["VoxShort-Grunt.mp3"] = voice([("u", 0.16, 240, 200, "h")], rng)
    v["VoxShort-Heh.mp3"] = voice([("eh", 0.12, 430, 380, "h")], rng)
    v["VoxShort-Yip.mp3"] = voice([("i", 0.1, 700, 900, "y")], rng)
    phrases = (["a", "e", "o", "i"], ["o", "a", "i", "u", "a"], ["e", "i", "a"], ["a", "o", "e", "a", "i", "o"])
    for n, vowels in enumerate(phrases, start=1):
        base = 420 + n * 15
        syllables = []
        for k, vowel in enumerate(vowels):
            f = base * (1.0 + 0.12 * ((k * 5 + n) % 4))
            syllables.append((vowel, rng.uniform(0.09, 0.15), f, f * rng.uniform(0.92, 1.12),
                              rng.choice(["t", "k", "m", "p", None, "y"])))
        v[f"Vox-Dialog{n}.mp3"] = voice(syllables, rng)
    return v


def build(root, options):
    rng = np.random.default_rng(20260101)
    folder = os.path.join(root, "SoundEffects")
    sounds = effects(rng)
    sounds.update(voices(rng))
    for name in sorted(sounds):
        samples = np.asarray(sounds[name], dtype=np.float64)
        fade = min(samples.shape[-1], int(0.01 * RATE))
        samples[..., -fade:] *= np.linspace(1, 0, fade)
        write_mp3(os.path.join(folder, name), normalise(samples, 0.8), options.lame, 96)

