"""How players see the art: CIE lightness, and what the three kinds of dichromat see."""
import numpy as np


def to_linear(srgb):
    """sRGB values in 0..1 to linear light."""
    srgb = np.asarray(srgb, dtype=np.float64)
    return np.where(srgb <= 0.04045, srgb / 12.92, ((srgb + 0.055) / 1.055) ** 2.4)


def to_srgb(linear):
    linear = np.clip(np.asarray(linear, dtype=np.float64), 0.0, 1.0)
    return np.where(linear <= 0.0031308, linear * 12.92, 1.055 * linear ** (1 / 2.4) - 0.055)


def luminance(rgb):
    """Relative luminance Y of sRGB values in 0..1, over the last axis."""
    return to_linear(rgb) @ np.array([0.2126, 0.7152, 0.0722])


def lightness(rgb):
    """CIE 1976 L* (D65 white) of sRGB values in 0..1, over the last axis."""
    y = luminance(rgb)
    return np.where(y > (6 / 29) ** 3, 116 * np.cbrt(y) - 16, y * (29 / 3) ** 3)


# Full-severity dichromacy in linear RGB, from Machado, Oliveira and Fernandes, "A Physiologically-based Model for
# Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009 (their table for severity 1.0).
DICHROMACY = {
    "protanopia": np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
    "deuteranopia": np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    "tritanopia": np.array([[1.255528, -0.076749, -0.178779],
                            [-0.078411, 0.930809, 0.147602],
                            [0.004733, 0.691367, 0.303900]]),
}


def simulate(rgba, kind):
    """An RGBA uint8 picture as a dichromat of `kind` sees it; alpha is kept."""
    linear = to_linear(rgba[..., :3] / 255.0) @ DICHROMACY[kind].T
    out = rgba.copy()
    out[..., :3] = np.rint(to_srgb(linear) * 255.0).astype(np.uint8)
    return out


def grey(rgba):
    """The picture in grey of equal luminance: what is left without any colour vision."""
    level = np.rint(to_srgb(luminance(rgba[..., :3] / 255.0)) * 255.0)
    out = rgba.copy()
    out[..., :3] = level[..., None].astype(np.uint8)
    return out
