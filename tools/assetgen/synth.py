"""A small synthesiser: envelopes, oscillators, noise, a cartoon voice and note instruments, all on numpy arrays
of float samples at RATE, and the MP3 writer (WAV through lame)."""
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return np.arange(int(round(n * RATE))) / RATE


def envelope(length, attack=0.005, decay=0.2, sustain=0.0, release=0.05):
    """Attack to 1, exponential decay towards `sustain`, release to 0 over the last `release` seconds."""
    t = seconds(length)
    env = np.minimum(1.0, t / max(attack, 1e-4))
    after = np.maximum(0.0, t - attack)
    env = env * (sustain + (1 - sustain) * np.exp(-after / max(decay, 1e-4)))
    if release:
        env *= np.clip((length - t) / release, 0.0, 1.0)
    return env


def phase_of(freq):
    """Running phase (cycles) of a frequency that may change sample by sample."""
    return np.cumsum(freq) / RATE


def sine(freq, length=None):
    f = np.full(int(round(length * RATE)), float(freq)) if np.isscalar(freq) else freq
    return np.sin(2 * np.pi * phase_of(f))


def glide(f0, f1, length, curve=1.0):
    t = seconds(length) / max(length, 1e-6)
    return f0 * (f1 / f0) ** (t ** curve)


def noise(length, rng):
    return rng.uniform(-1, 1, int(round(length * RATE)))


def lowpass(signal, cutoff):
    """One-pole low-pass; fine for softening noise."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    out = np.empty_like(signal)
    acc = 0.0
    for i, x in enumerate(signal):
        acc = (1 - a) * x + a * acc
        out[i] = acc
    return out


def highpass(signal, cutoff):
    return signal - lowpass(signal, cutoff)


def harmonics(freq, weights, length=None):
    f = np.full(int(round(length * RATE)), float(freq)) if np.isscalar(freq) else freq
    phase = phase_of(f)
    out = np.zeros_like(phase)
    for k, w in enumerate(weights, start=1):
        out += w * np.sin(2 * np.pi * k * phase) * (k * f < RATE / 2.2)
    return out


VOWELS = {"a": (800, 1200, 2600), "e": (480, 1900, 2600), "i": (320, 2300, 3000), "o": (520, 880, 2500),
          "u": (360, 760, 2300), "eh": (600, 1700, 2500)}


def voice(syllables, rng, pitch=1.0):
    """A cheerful cartoon voice: for each (vowel, seconds, start Hz, end Hz, consonant) a harmonic tone whose
    harmonics follow the vowel's formants, with vibrato and a consonant burst in front."""
    parts = []
    for vowel, length, f_start, f_end, consonant in syllables:
        t = seconds(length)
        f0 = glide(f_start * pitch, f_end * pitch, length) * (1 + 0.025 * np.sin(2 * np.pi * 6.5 * t))
        phase = phase_of(f0)
        formants = VOWELS[vowel]
        tone = np.zeros_like(t)
        for k in range(1, 28):
            fk = k * f0
            gain = sum(np.exp(-((fk - F * 1.12) / (90 + F * 0.1)) ** 2) * (1.0 / (1 + i)) for i, F in enumerate(formants))
            tone += (gain + 0.02 / k) * np.sin(2 * np.pi * k * phase) * (fk < RATE / 2.2)
        tone *= envelope(length, 0.015, length * 0.9, 0.6, min(0.06, length / 3))
        if consonant:
            c = np.zeros_like(tone)
            burst_len = {"t": 0.025, "k": 0.035, "p": 0.02, "s": 0.07, "h": 0.05, "m": 0.05, "y": 0.03,
                         "g": 0.03}[consonant]
            n = min(len(c), int(burst_len * RATE))
            raw = noise(burst_len, rng)[:n]
            if consonant in "s":
                raw = highpass(raw, 4000) * 1.4
            elif consonant in "mh":
                raw = lowpass(raw, 900) * 1.2 if consonant == "h" else np.sin(2 * np.pi * 220 * pitch * t[:n]) * 0.6
            c[:n] = raw * np.linspace(1, 0, n) * 0.5
            tone = np.concatenate([c[:n], tone[: max(0, len(tone) - n // 2)]])
        parts.append(tone)
    out = np.concatenate(parts)
    peak = np.max(np.abs(out)) or 1.0
    return out / peak


def place(buffer, sound, at, gain=1.0, loop=False):
    """Adds `sound` into `buffer` at second `at`; in a loop, what runs past the end wraps to the start."""
    start = int(round(at * RATE))
    if loop:
        idx = (start + np.arange(len(sound))) % buffer.shape[-1]
        np.add.at(buffer, idx, sound * gain)
    else:
        end = min(buffer.shape[-1], start + len(sound))
        buffer[start:end] += sound[: end - start] * gain


def normalise(signal, peak=0.89):
    top = np.max(np.abs(signal)) or 1.0
    return signal * (peak / top)


def write_mp3(path, samples, lame, bitrate=96):
    """Samples are mono (n,) or stereo (2, n) floats in [-1, 1]."""
    data = np.atleast_2d(samples)
    pcm = (np.clip(data, -1, 1) * 32767).astype("<i2").T.copy()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        wav_path = os.path.join(folder, "sound.wav")
        with wave.open(wav_path, "wb") as wav:
            wav.setnchannels(data.shape[0])
            wav.setsampwidth(2)
            wav.setframerate(RATE)
            wav.writeframes(pcm.tobytes())
        mode = "m" if data.shape[0] == 1 else "j"
        subprocess.run([lame, "--quiet", "--noreplaygain", "-m", mode, "-b", str(bitrate), wav_path, path], check=True)
