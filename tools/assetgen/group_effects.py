"""Effect animations (pulse, rainbow sparkle, star shines), the shadow, glow and rainbow-trail pictures, and the
particle textures (white, so the game's start colours tint them)."""
import math
import os

import cairo

from raster import Picture, write_png, write_pvr_ccz
from sheet import Sheet
from style import GOLD, INK, RAINBOW, WHITE, star_path, tint

PULSE = (20, 40)
SPARKLE = (16, 24)
SHINES = (30, 96)
PARTICLE_TEXTURES = {"particlePaper.png": 16, "particleSpark.png": 32, "particleStar.png": 32, "particleCandy.png": 24}


def _animation_name(prefix, i):
    return f"{prefix}_{i:05d}.png"


def pulse_frame(ctx, s, t):
    """A ring of light that swells and fades; t in [0, 1)."""
    c = s / 2
    r = s * (0.16 + 0.3 * t)
    alpha = (1 - t) ** 1.3
    for width, a in ((s * 0.14, 0.25), (s * 0.06, 0.9)):
        ctx.arc(c, c, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*tint(GOLD, 0.55), alpha * a)
        ctx.set_line_width(width * (1 - 0.5 * t))
        ctx.stroke()
    g = cairo.RadialGradient(c, c, 0, c, c, r)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.8, 1, 1, 0.8, 0.25 * alpha)
    g.add_color_stop_rgba(1, 1, 1, 0.8, 0.0)
    ctx.set_source(g)
    ctx.arc(c, c, r, 0, 2 * math.pi)
    ctx.fill()


def sparkle_frame(ctx, s, t):
    """A four-point twinkle whose colour walks round the rainbow."""
    c = s / 2
    k = t * len(RAINBOW)
    a, b = RAINBOW[int(k) % 6], RAINBOW[(int(k) + 1) % 6]
    colour = tuple(x + (y - x) * (k - int(k)) for x, y in zip(a, b))
    size = 0.55 + 0.45 * math.sin(math.pi * t)
    g = cairo.RadialGradient(c, c, 0, c, c, s * 0.5)
    g.add_color_stop_rgba(0, *tint(colour, 0.5), 0.8)
    g.add_color_stop_rgba(1, *colour, 0.0)
    ctx.set_source(g)
    ctx.paint()
    star_path(ctx, c, c, s * 0.48 * size, s * 0.1 * size, 4)
    ctx.set_source_rgb(*tint(colour, 0.7))
    ctx.fill()
    ctx.arc(c, c, s * 0.08, 0, 2 * math.pi)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def shines_frame(ctx, s, t):
    """Soft rays turning round a star; one ray period per loop, so the last frame leads into the first."""
    c = s / 2
    rays = 10
    turn = t * 2 * math.pi / rays
    for i in range(rays):
        a = turn + i * 2 * math.pi / rays
        long = 0.5 if i % 2 == 0 else 0.36
        ctx.move_to(c + math.cos(a - 0.09) * s * 0.1, c + math.sin(a - 0.09) * s * 0.1)
        ctx.line_to(c + math.cos(a) * s * long, c + math.sin(a) * s * long)
        ctx.line_to(c + math.cos(a + 0.09) * s * 0.1, c + math.sin(a + 0.09) * s * 0.1)
        ctx.close_path()
    g = cairo.RadialGradient(c, c, s * 0.05, c, c, s * 0.5)
    glow = 0.75 + 0.25 * math.cos(2 * math.pi * t)
    g.add_color_stop_rgba(0, 1, 1, 0.85, glow)
    g.add_color_stop_rgba(0.6, *tint(GOLD, 0.4), 0.55 * glow)
    g.add_color_stop_rgba(1, *tint(GOLD, 0.3), 0.0)
    ctx.set_source(g)
    ctx.fill()
    g = cairo.RadialGradient(c, c, 0, c, c, s * 0.2)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(1, 1, 1, 0.8, 0.0)
    ctx.set_source(g)
    ctx.arc(c, c, s * 0.2, 0, 2 * math.pi)
    ctx.fill()


def shadow(ctx, w, h):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / 2, h / 2)
    g = cairo.RadialGradient(0, 0, 0, 0, 0, 1)
    g.add_color_stop_rgba(0, *INK, 0.45)
    g.add_color_stop_rgba(0.7, *INK, 0.25)
    g.add_color_stop_rgba(1, *INK, 0.0)
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def large_pulse(ctx, s):
    c = s / 2
    g = cairo.RadialGradient(c, c, s * 0.3, c, c, s * 0.5)
    g.add_color_stop_rgba(0, 1, 1, 0.85, 0.0)
    g.add_color_stop_rgba(0.55, 1, 0.95, 0.6, 0.85)
    g.add_color_stop_rgba(1, 1, 0.9, 0.4, 0.0)
    ctx.set_source(g)
    ctx.arc(c, c, s * 0.5, 0, 2 * math.pi)
    ctx.fill()


def rainbow_piece(ctx, s):
    """A soft round puff of rainbow bands: the Rainbow shot's trail, stretched by the game."""
    c = s / 2
    ctx.arc(c, c, s * 0.46, 0, 2 * math.pi)
    ctx.save()
    ctx.clip()
    band = s / len(RAINBOW)
    for i, colour in enumerate(RAINBOW):
        ctx.rectangle(0, i * band, s, band + 0.05)
        ctx.set_source_rgb(*tint(colour, 0.2))
        ctx.fill()
    ctx.restore()
    g = cairo.RadialGradient(c, c, s * 0.2, c, c, s * 0.5)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 1)
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    ctx.set_source(g)
    ctx.paint()
    ctx.set_operator(cairo.OPERATOR_OVER)


def particle_texture(ctx, name, s):
    c = s / 2
    if name == "particlePaper.png":
        ctx.move_to(s * 0.15, s * 0.3)
        ctx.line_to(s * 0.8, s * 0.12)
        ctx.line_to(s * 0.88, s * 0.62)
        ctx.line_to(s * 0.25, s * 0.85)
        ctx.close_path()
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    elif name == "particleSpark.png":
        g = cairo.RadialGradient(c, c, 0, c, c, c)
        g.add_color_stop_rgba(0, 1, 1, 1, 1)
        g.add_color_stop_rgba(0.35, 1, 1, 1, 0.7)
        g.add_color_stop_rgba(1, 1, 1, 1, 0)
        ctx.set_source(g)
        ctx.paint()
    elif name == "particleStar.png":
        star_path(ctx, c, c * 1.05, s * 0.48, s * 0.22)
        ctx.set_source_rgb(*WHITE)
        ctx.fill_preserve()
        ctx.set_source_rgba(0.8, 0.8, 0.8, 1)
        ctx.set_line_width(s * 0.04)
        ctx.stroke()
    elif name == "particleCandy.png":
        for side in (-1, 1):
            ctx.move_to(c + side * s * 0.18, c)
            ctx.line_to(c + side * s * 0.48, c - s * 0.22)
            ctx.line_to(c + side * s * 0.48, c + s * 0.22)
            ctx.close_path()
        ctx.arc(c, c, s * 0.24, 0, 2 * math.pi)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()


def _animation(name, count, size, draw, scale):
    sheet = Sheet(name)
    for i in range(count):
        picture = Picture(size, size, scale)
        draw(picture.ctx, size, i / count)
        sheet.add(_animation_name(name, i), picture)
    return sheet


def build(scale, folder, _options):
    _animation("fxPulseEffect", *PULSE, pulse_frame, scale).write(folder)
    _animation("fxRainbowSparkle", *SPARKLE, sparkle_frame, scale).write(folder)
    _animation("fxStarShines", *SHINES, shines_frame, scale).write(folder)
    for name, (w, h), draw in (("fxShadow.pvr.ccz", (28, 10), shadow),
                               ("fxLargeBubblePulse.pvr.ccz", (90, 90), lambda c, w, h: large_pulse(c, w)),
                               ("fxRainbowParticleFull.pvr.ccz", (28, 28), lambda c, w, h: rainbow_piece(c, w))):
        picture = Picture(w, h, scale)
        draw(picture.ctx, w, h)
        write_pvr_ccz(os.path.join(folder, name), picture)
    for name, size in PARTICLE_TEXTURES.items():
        picture = Picture(size, size, scale)
        particle_texture(picture.ctx, name, size)
        write_png(os.path.join(folder, "Particles", name), picture)
