"""The cannon sheet (barrel fronts per shot kind, the stand), the aim arrows, and the four region platforms."""
import math
import os

import cairo

from characters import BOOM, CONIE
from raster import Picture, write_pvr_ccz
from sheet import Sheet
from style import (COLOURS, COLOUR_NAMES, CREAM, INK, PINK, RAINBOW, SHAPES, WHITE, glossy_fill, inside_path, mark,
                   outline, rounded_rect, shade, shape_path, symbol, tint, vertical_gradient)

BARREL = (40, 46)
STAND = (56, 26)
ARROW = 20
PLATFORM = (320, 110)
PLATFORM_NAMES = ("Candy", "Divizes", "Chocolate", "Baseball")


def _barrel_path(ctx, w, h):
    ctx.move_to(w * 0.04, h * 0.1)
    ctx.line_to(w * 0.96, h * 0.1)
    ctx.curve_to(w * 0.92, h * 0.5, w * 0.8, h * 0.8, w * 0.74, h * 0.96)
    ctx.line_to(w * 0.26, h * 0.96)
    ctx.curve_to(w * 0.2, h * 0.8, w * 0.08, h * 0.5, w * 0.04, h * 0.1)
    ctx.close_path()


def barrel(ctx, w, h, kind):
    """The front of the cannon's cup; its mirror, drawn 0.1 of the height higher behind the loaded pinata, shows
    as the back rim. Light comes from the left, so the mirror reads as the inside wall."""
    colour = {"rainbow": RAINBOW[4], "conie": CONIE, "karlboom": BOOM}.get(kind) or COLOURS[kind]
    _barrel_path(ctx, w, h)
    g = cairo.LinearGradient(0, 0, w, 0)
    g.add_color_stop_rgb(0.0, *tint(colour, 0.35))
    g.add_color_stop_rgb(0.45, *colour)
    g.add_color_stop_rgb(1.0, *shade(colour, 0.35))
    ctx.set_source(g)
    ctx.fill_preserve()
    with inside_path(ctx):
        if kind == "rainbow":
            for i, c in enumerate(RAINBOW):
                ctx.rectangle(0, h * (0.18 + i * 0.13), w, h * 0.13)
                ctx.set_source_rgba(*c, 0.9)
                ctx.fill()
        else:
            for k in range(-2, 6):
                ctx.move_to(-w * 0.2 + k * w * 0.3, h)
                ctx.line_to(w * 0.3 + k * w * 0.3, h * 0.1)
            ctx.set_source_rgba(1, 1, 1, 0.18)
            ctx.set_line_width(w * 0.09)
            ctx.stroke()
    outline(ctx, 1.4)
    # The rim band.
    rounded_rect(ctx, 0.6, h * 0.04, w - 1.2, h * 0.14, h * 0.06)
    ctx.set_source_rgb(*tint(colour, 0.55))
    ctx.fill_preserve()
    outline(ctx, 1.3)
    ctx.move_to(w * 0.12, h * 0.085)
    ctx.line_to(w * 0.5, h * 0.085)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(1.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    # The loaded kind's mark, as the pinatas wear it.
    badge = {"rainbow": "ring", "conie": "cone", "karlboom": "bomb"}.get(kind) or SHAPES[kind]
    mark(ctx, badge, w * 0.5, h * 0.54, w * 0.46, h * 0.38, line=1.3)
    # Rivets at the foot.
    for x in (0.36, 0.5, 0.64):
        ctx.arc(w * x, h * 0.88, 1.1, 0, 2 * math.pi)
        ctx.set_source_rgb(*tint(colour, 0.6))
        ctx.fill_preserve()
        outline(ctx, 0.5)


def stand(picture):
    """A candy-stick yoke with two round knobs that holds the cup."""
    ctx, w, h = picture.ctx, picture.width, picture.height
    rounded_rect(ctx, w * 0.1, h * 0.3, w * 0.8, h * 0.42, h * 0.21)
    ctx.set_source_rgb(*CREAM)
    ctx.fill_preserve()
    with inside_path(ctx):
        for k in range(-2, 12):
            ctx.move_to(w * 0.1 + k * 6, h * 0.8)
            ctx.line_to(w * 0.1 + k * 6 + 8, h * 0.2)
        ctx.set_source_rgb(*PINK)
        ctx.set_line_width(2.6)
        ctx.stroke()
    outline(ctx, 1.4)
    for x in (0.18, 0.82):
        ctx.arc(w * x, h * 0.52, h * 0.34, 0, 2 * math.pi)
        glossy_fill(ctx, COLOURS["purple"], w * x, h * 0.52, h * 0.34)
        outline(ctx, 1.3)
        ctx.arc(w * x, h * 0.52, h * 0.12, 0, 2 * math.pi)
        ctx.set_source_rgb(*tint(COLOURS["purple"], 0.6))
        ctx.fill()


def arrow(picture, colour_name):
    """An aim dot in the colour's own shape, so the aim line itself says which colour is loaded."""
    ctx, s = picture.ctx, picture.width
    colour = COLOURS.get(colour_name, WHITE)
    shape = SHAPES[colour_name]
    shape_path(ctx, shape, s / 2, s / 2, s * 0.86)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    glossy_fill(ctx, colour if colour_name != "white" else (0.96, 0.96, 1.0), s / 2, s / 2, s * 0.45)
    outline(ctx, s * 0.07)
    if colour_name == "white":
        for a in range(4):
            ctx.move_to(s / 2, s / 2)
            ctx.line_to(s / 2 + math.cos(a * math.pi / 2) * s * 0.18, s / 2 + math.sin(a * math.pi / 2) * s * 0.18)
        ctx.set_source_rgb(*RAINBOW[4])
        ctx.set_line_width(s * 0.07)
        ctx.stroke()


def _scallops(ctx, w, top, y, size, colour, ink=INK):
    ctx.move_to(0, top)
    ctx.line_to(w, top)
    ctx.line_to(w, y)
    n = int(w / size)
    for i in range(n, 0, -1):
        x0, x1 = w * i / n, w * (i - 1) / n
        ctx.curve_to(x0, y + size * 0.7, x1, y + size * 0.7, x1, y)
    ctx.close_path()
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    outline(ctx, 1.2, ink)


def platform(picture, region):
    """The ledge under the cannon, one look per art region; all four share one size."""
    ctx, w, h = picture.ctx, picture.width, picture.height
    top = h * 0.2
    base = {"Candy": (1.0, 0.62, 0.76), "Divizes": (0.35, 0.72, 0.95), "Chocolate": (0.48, 0.28, 0.17),
            "Baseball": (0.36, 0.68, 0.3)}[region]
    rounded_rect(ctx, -4, top, w + 8, h - top + 6, 16)
    ctx.set_source(vertical_gradient(ctx, top, h, [(0, tint(base, 0.15)), (1, shade(base, 0.35))]))
    ctx.fill_preserve()
    outline(ctx, 1.6)
    ctx.save()
    rounded_rect(ctx, -4, top, w + 8, h - top + 6, 16)
    ctx.clip()
    if region == "Candy":
        for k in range(-4, 30):
            ctx.move_to(k * 16, h)
            ctx.line_to(k * 16 + 40, top)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(6)
        ctx.stroke()
        ctx.restore()
        _scallops(ctx, w, top, top + 14, 20, (1.0, 0.97, 0.92))
        for i in range(12):
            x = 14 + i * 27
            ctx.arc(x, top + 6, 2.2, 0, 2 * math.pi)
            ctx.set_source_rgb(*RAINBOW[i % 6])
            ctx.fill()
    elif region == "Divizes":
        for row in range(4):
            for i in range(14):
                x = i * 26 + (13 if row % 2 else 0)
                symbol(ctx, list(SHAPES.values())[(i + row) % 6], x, top + 26 + row * 22, 9,
                       fill=tint(base, 0.45), ink=shade(base, 0.3), line=1)
        ctx.restore()
        ctx.move_to(0, top + 2)
        for i in range(16):
            x0 = i * w / 16
            ctx.line_to(x0 + w / 32, top + 16)
            ctx.line_to(x0 + w / 16, top + 2)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1)
        ctx.stroke()
        for i in range(16):
            x0 = i * w / 16
            ctx.move_to(x0 + 2, top + 3)
            ctx.line_to(x0 + w / 16 - 2, top + 3)
            ctx.line_to(x0 + w / 32, top + 14)
            ctx.close_path()
            ctx.set_source_rgb(*RAINBOW[i % 6])
            ctx.fill_preserve()
            outline(ctx, 0.9)
    elif region == "Chocolate":
        for i in range(8):
            for row in range(3):
                rounded_rect(ctx, i * 42 + 4, top + 24 + row * 28, 36, 22, 4)
                ctx.set_source_rgb(*shade(base, 0.12))
                ctx.fill_preserve()
                ctx.set_source_rgba(1, 0.9, 0.8, 0.25)
                ctx.set_line_width(1.2)
                ctx.stroke()
        ctx.restore()
        ctx.move_to(0, top)
        ctx.line_to(w, top)
        ctx.line_to(w, top + 6)
        drips = 11
        for i in range(drips, 0, -1):
            x0, x1 = w * i / drips, w * (i - 1) / drips
            depth = 10 + 9 * ((i * 7) % 3)
            ctx.curve_to(x0 - 4, top + 6, x0 - 2, top + depth, (x0 + x1) / 2, top + depth)
            ctx.curve_to(x1 + 2, top + depth, x1 + 4, top + 6, x1, top + 6)
        ctx.close_path()
        ctx.set_source_rgb(0.33, 0.18, 0.1)
        ctx.fill_preserve()
        outline(ctx, 1.2)
    else:
        ctx.rectangle(0, top + 18, w, h)
        ctx.set_source_rgb(0.78, 0.58, 0.38)
        ctx.fill()
        for k in range(22):
            ctx.rectangle(k * 16, top, 8, 18)
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.fill()
        ctx.restore()
        ctx.move_to(w * 0.5 - 40, h)
        ctx.line_to(w * 0.5, top + 34)
        ctx.line_to(w * 0.5 + 40, h)
        ctx.set_source_rgb(*WHITE)
        ctx.set_line_width(3)
        ctx.stroke()
        for x in (w * 0.18, w * 0.82):
            ctx.arc(x, top + 50, 14, 0, 2 * math.pi)
            ctx.set_source_rgb(*WHITE)
            ctx.fill_preserve()
            outline(ctx, 1.2)
            for side in (-1, 1):
                ctx.new_path()
                ctx.arc(x + side * 20, top + 50, 14, math.pi - 0.8 if side > 0 else -0.8, math.pi + 0.8 if side > 0
                        else 0.8)
                ctx.set_source_rgb(*COLOURS["red"])
                ctx.set_line_width(1.4)
                ctx.set_dash([2.0, 1.6])
                ctx.stroke()
                ctx.set_dash([])
    rounded_rect(ctx, -4, top, w + 8, h - top + 6, 16)
    outline(ctx, 1.6)


def build(scale, folder, _options):
    sheet = Sheet("cannon")
    for kind in COLOUR_NAMES + ["rainbow", "conie", "karlboom"]:
        picture = Picture(*BARREL, scale)
        barrel(picture.ctx, *BARREL, kind)
        sheet.add(f"cannonFront-{kind}.png", picture)
    picture = Picture(*STAND, scale)
    stand(picture)
    sheet.add("cannonStand.png", picture)
    sheet.write(folder)

    arrows = Sheet("aimArrows")
    for name in COLOUR_NAMES + ["white"]:
        picture = Picture(ARROW, ARROW, scale)
        arrow(picture, name)
        arrows.add(f"aimArrow-{name.capitalize()}.png", picture)
    arrows.write(folder)

    for region in PLATFORM_NAMES:
        picture = Picture(*PLATFORM, scale)
        platform(picture, region)
        write_pvr_ccz(os.path.join(folder, f"platform{region}.pvr.ccz"), picture)
