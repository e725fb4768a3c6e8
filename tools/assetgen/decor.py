"""Scenery pieces shared by the level backgrounds, the map and the splash: hills, clouds, lollipops, candy canes,
gumdrops, pinata trees, bunting, chocolate bars, cupcakes, baseballs and stars. Each draws around (x, y), size s."""
import math

import cairo

from characters import face
from style import COLOURS, GOLD, PINK, RAINBOW, WHITE, glossy_fill, outline, rounded_rect, shade, shine, \
    star_path, tint

SOFT_INK = (0.32, 0.22, 0.36)


def cloud(ctx, x, y, s, alpha=0.92):
    ctx.new_path()
    for dx, dy, r in ((0, 0, 1.0), (0.95, 0.2, 0.72), (-0.95, 0.22, 0.68), (0.42, -0.45, 0.72), (-0.4, -0.32, 0.6)):
        ctx.new_sub_path()
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def hill(ctx, x0, x1, base, top, colour, bumps=3, phase=0.0):
    """A rolling hill line from x0 to x1 whose crests reach `top`, filled down to `base`."""
    ctx.new_path()
    ctx.move_to(x0, base)
    steps = 48
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = top + (base - top) * 0.35 * (1 - math.cos(2 * math.pi * bumps * i / steps + phase)) / 2
        ctx.line_to(x, y)
    ctx.line_to(x1, base)
    ctx.close_path()
    g = cairo.LinearGradient(0, top, 0, base)
    g.add_color_stop_rgb(0, *tint(colour, 0.15))
    g.add_color_stop_rgb(1, *shade(colour, 0.12))
    ctx.set_source(g)
    ctx.fill_preserve()
    ctx.set_source_rgba(*SOFT_INK, 0.5)
    ctx.set_line_width(1.2)
    ctx.stroke()


def lollipop(ctx, x, y, s, colour):
    ctx.rectangle(x - s * 0.06, y, s * 0.12, s * 1.2)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    ctx.arc(x, y, s * 0.5, 0, 2 * math.pi)
    glossy_fill(ctx, colour, x, y, s * 0.5)
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    for k in range(40):
        a = k * 0.5
        r = s * 0.5 * k / 40
        (ctx.move_to if k == 0 else ctx.line_to)(x + r * math.cos(a), y + r * math.sin(a))
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(s * 0.08)
    ctx.stroke()
    ctx.restore()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)


def candy_cane(ctx, x, y, s):
    ctx.new_path()
    ctx.move_to(x, y + s)
    ctx.line_to(x, y)
    ctx.arc_negative(x - s * 0.25, y, s * 0.25, 0, math.pi)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(*SOFT_INK, 1)
    ctx.set_line_width(s * 0.22)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.15)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*COLOURS["red"])
    ctx.set_dash([s * 0.1, s * 0.1])
    ctx.stroke()
    ctx.set_dash([])


def gumdrop(ctx, x, y, s, colour):
    ctx.new_path()
    ctx.move_to(x - s * 0.5, y)
    ctx.curve_to(x - s * 0.5, y - s * 0.9, x + s * 0.5, y - s * 0.9, x + s * 0.5, y)
    ctx.close_path()
    glossy_fill(ctx, colour, x, y - s * 0.3, s * 0.5)
    outline(ctx, max(0.8, s * 0.06), SOFT_INK)
    for k in range(5):
        ctx.arc(x - s * 0.25 + (k * 37 % 5) * s * 0.12, y - s * 0.2 - (k * 23 % 4) * s * 0.1, s * 0.03, 0, 6.3)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()


def pinata_tree(ctx, x, y, s, colour):
    ctx.rectangle(x - s * 0.08, y - s * 0.4, s * 0.16, s * 0.7)
    ctx.set_source_rgb(0.6, 0.4, 0.25)
    ctx.fill_preserve()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    ctx.arc(x, y - s * 0.6, s * 0.42, 0, 2 * math.pi)
    glossy_fill(ctx, (0.3, 0.72, 0.35), x, y - s * 0.6, s * 0.42)
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    ctx.move_to(x + s * 0.2, y - s * 0.55)
    ctx.line_to(x + s * 0.2, y - s * 0.38)
    ctx.set_source_rgb(*SOFT_INK)
    ctx.set_line_width(max(0.5, s * 0.02))
    ctx.stroke()
    ctx.arc(x + s * 0.2, y - s * 0.3, s * 0.1, 0, 2 * math.pi)
    glossy_fill(ctx, colour, x + s * 0.2, y - s * 0.3, s * 0.1)
    outline(ctx, max(0.6, s * 0.03), SOFT_INK)


def bunting(ctx, x0, y0, x1, y1, s, sag=0.2):
    ctx.new_path()
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + abs(x1 - x0) * sag
    ctx.move_to(x0, y0)
    ctx.curve_to(mx, my, mx, my, x1, y1)
    ctx.set_source_rgb(*SOFT_INK)
    ctx.set_line_width(max(0.6, s * 0.06))
    ctx.stroke()
    flags = max(3, int(abs(x1 - x0) / (s * 1.3)))
    for i in range(flags):
        t = (i + 0.5) / flags
        a = (1 - t) ** 2
        b = 2 * (1 - t) * t
        c = t ** 2
        px = a * x0 + b * mx + c * x1
        py = a * y0 + b * my + c * y1
        ctx.move_to(px - s * 0.45, py)
        ctx.line_to(px + s * 0.45, py)
        ctx.line_to(px, py + s * 0.9)
        ctx.close_path()
        ctx.set_source_rgb(*RAINBOW[i % 6])
        ctx.fill_preserve()
        outline(ctx, max(0.5, s * 0.05), SOFT_INK)


def chocolate_bar(ctx, x, y, s, angle=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    rounded_rect(ctx, -s * 0.6, -s * 0.35, s * 1.2, s * 0.7, s * 0.08)
    ctx.set_source_rgb(0.42, 0.24, 0.14)
    ctx.fill_preserve()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    for i in range(3):
        for j in range(2):
            rounded_rect(ctx, -s * 0.55 + i * s * 0.38, -s * 0.3 + j * s * 0.32, s * 0.32, s * 0.26, s * 0.05)
            ctx.set_source_rgba(1, 0.85, 0.7, 0.2)
            ctx.fill()
    rounded_rect(ctx, -s * 0.62, -s * 0.37, s * 0.5, s * 0.74, s * 0.06)
    ctx.set_source_rgb(*COLOURS["red"])
    ctx.fill_preserve()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    ctx.restore()


def cupcake(ctx, x, y, s, colour):
    ctx.move_to(x - s * 0.4, y - s * 0.3)
    ctx.line_to(x + s * 0.4, y - s * 0.3)
    ctx.line_to(x + s * 0.3, y + s * 0.3)
    ctx.line_to(x - s * 0.3, y + s * 0.3)
    ctx.close_path()
    ctx.set_source_rgb(0.95, 0.75, 0.45)
    ctx.fill_preserve()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    ctx.new_path()
    for k, (dx, dy, r) in enumerate(((0, -0.45, 0.3), (-0.25, -0.35, 0.22), (0.25, -0.35, 0.22))):
        ctx.new_sub_path()
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
    ctx.set_source_rgb(*tint(colour, 0.5))
    ctx.fill()
    ctx.arc(x, y - s * 0.78, s * 0.1, 0, 2 * math.pi)
    ctx.set_source_rgb(*COLOURS["red"])
    ctx.fill_preserve()
    outline(ctx, max(0.6, s * 0.03), SOFT_INK)


def baseball(ctx, x, y, s):
    ctx.arc(x, y, s * 0.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    outline(ctx, max(0.8, s * 0.05), SOFT_INK)
    for side in (-1, 1):
        ctx.new_path()
        ctx.arc(x + side * s * 0.75, y, s * 0.5, math.pi * 0.72 if side > 0 else -math.pi * 0.28,
                math.pi * 1.28 if side > 0 else math.pi * 0.28)
        ctx.set_source_rgb(*COLOURS["red"])
        ctx.set_line_width(max(0.6, s * 0.05))
        ctx.set_dash([s * 0.08, s * 0.06])
        ctx.stroke()
        ctx.set_dash([])


def base_diamond(ctx, x, y, s):
    ctx.move_to(x, y - s)
    ctx.line_to(x + s, y)
    ctx.line_to(x, y + s)
    ctx.line_to(x - s, y)
    ctx.close_path()
    ctx.set_source_rgba(0.85, 0.65, 0.42, 0.9)
    ctx.fill_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(max(1, s * 0.05))
    ctx.stroke()
    for px, py in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        ctx.rectangle(x + px * s - s * 0.07, y + py * s - s * 0.07, s * 0.14, s * 0.14)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()


def twinkle(ctx, x, y, s, colour=GOLD):
    star_path(ctx, x, y, s, s * 0.35, 4)
    ctx.set_source_rgba(*tint(colour, 0.5), 0.9)
    ctx.fill()


def sun(ctx, x, y, s):
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(x + math.cos(a) * s * 0.7, y + math.sin(a) * s * 0.7)
        ctx.line_to(x + math.cos(a) * s * 1.05, y + math.sin(a) * s * 1.05)
    ctx.set_source_rgba(*GOLD, 0.8)
    ctx.set_line_width(s * 0.12)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.arc(x, y, s * 0.55, 0, 2 * math.pi)
    glossy_fill(ctx, GOLD, x, y, s * 0.55)
    outline(ctx, max(0.8, s * 0.04), SOFT_INK)
    shine(ctx, x, y, s * 0.55, 0.5)
    face(ctx, x, y + s * 0.08, s * 0.5, "happy")


PASTELS = [tint(c, 0.25) for c in RAINBOW]
CANDY_COLOURS = [COLOURS["red"], COLOURS["orange"], COLOURS["yellow"], COLOURS["green"], PINK, (0.6, 0.45, 0.95)]
