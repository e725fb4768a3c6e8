"""The house style: palette, the shape that goes with each colour, and the cartoon drawing helpers every picture uses."""
import contextlib
import math

import cairo

INK = (0.20, 0.11, 0.24)  # the dark plum of every outline
WHITE = (1.0, 1.0, 1.0)
CREAM = (1.0, 0.97, 0.90)
OUTLINE = 1.3

# The bodies step down in lightness from yellow to purple, about 11 CIE L* apart (white fish are lighter still),
# so the colours differ in grey and to colour-blind eyes as well; each colour also has its own shape.
COLOURS = {
    "red": (0.95, 0.24, 0.21),
    "orange": (1.00, 0.52, 0.09),
    "yellow": (1.00, 0.92, 0.24),
    "green": (0.38, 0.875, 0.35),
    "blue": (0.10, 0.345, 0.86),
    "purple": (0.37, 0.13, 0.56),
}
COLOUR_NAMES = list(COLOURS)
SHAPES = {"red": "heart", "orange": "square", "yellow": "star", "green": "triangle", "blue": "circle",
          "purple": "diamond", "white": "ring"}
RAINBOW = [(0.95, 0.24, 0.22), (1.0, 0.58, 0.10), (1.0, 0.86, 0.20), (0.22, 0.74, 0.30), (0.12, 0.34, 0.82),
           (0.42, 0.16, 0.62)]
TEAL = (0.0, 0.55, 0.60)
PINK = (1.0, 0.45, 0.62)
SKY = (0.55, 0.83, 1.0)
GOLD = (1.0, 0.80, 0.15)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def tint(colour, t):
    return mix(colour, WHITE, t)


def shade(colour, t):
    return mix(colour, (0.0, 0.0, 0.0), t)


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) / 255 for i in (0, 2, 4))


@contextlib.contextmanager
def inside_path(ctx):
    """Draws clipped to the current path, and gives the path back afterwards for its outline."""
    path = ctx.copy_path()
    ctx.save()
    ctx.clip()
    try:
        yield
    finally:
        ctx.restore()
        ctx.new_path()
        ctx.append_path(path)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner, points=5, rotation=-math.pi / 2):
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        a = rotation + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + radius * math.cos(a), cy + radius * math.sin(a))
    ctx.close_path()


def shape_path(ctx, shape, cx, cy, size):
    """The colour's shape, `size` wide, centred on (cx, cy)."""
    s = size / 2
    if shape == "heart":
        ctx.move_to(cx, cy + s * 0.95)
        ctx.curve_to(cx - s * 1.25, cy + s * 0.05, cx - s * 0.9, cy - s * 1.05, cx, cy - s * 0.45)
        ctx.curve_to(cx + s * 0.9, cy - s * 1.05, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.95)
        ctx.close_path()
    elif shape == "square":
        rounded_rect(ctx, cx - s * 0.82, cy - s * 0.82, s * 1.64, s * 1.64, s * 0.3)
    elif shape == "star":
        star_path(ctx, cx, cy + s * 0.08, s * 1.05, s * 0.45)
    elif shape == "triangle":
        ctx.move_to(cx, cy - s * 0.98)
        ctx.line_to(cx + s * 1.0, cy + s * 0.78)
        ctx.line_to(cx - s * 1.0, cy + s * 0.78)
        ctx.close_path()
    elif shape == "circle":
        ctx.new_sub_path()
        ctx.arc(cx, cy, s * 0.82, 0, 2 * math.pi)
    elif shape == "diamond":
        ctx.move_to(cx, cy - s * 1.0)
        ctx.line_to(cx + s * 0.9, cy)
        ctx.line_to(cx, cy + s * 1.0)
        ctx.line_to(cx - s * 0.9, cy)
        ctx.close_path()
    elif shape == "ring":
        ctx.new_sub_path()
        ctx.arc(cx, cy, s * 0.9, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc_negative(cx, cy, s * 0.48, 2 * math.pi, 0)
    elif shape == "cone":
        ctx.move_to(cx - s * 0.62, cy - s * 0.2)
        ctx.line_to(cx + s * 0.62, cy - s * 0.2)
        ctx.line_to(cx, cy + s * 1.0)
        ctx.close_path()
        ctx.new_sub_path()
        ctx.arc(cx, cy - s * 0.38, s * 0.55, math.pi, 2 * math.pi)
        ctx.close_path()
    elif shape == "bomb":
        ctx.new_sub_path()
        ctx.arc(cx - s * 0.1, cy + s * 0.15, s * 0.72, 0, 2 * math.pi)
        ctx.new_sub_path()
        star_path(ctx, cx + s * 0.6, cy - s * 0.62, s * 0.42, s * 0.2, 5)
    else:
        raise ValueError(shape)


def symbol(ctx, shape, cx, cy, size, fill=WHITE, ink=INK, line=None):
    """A shape badge: filled, with a dark rim, readable down to a few pixels."""
    shape_path(ctx, shape, cx, cy, size)
    ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(*ink)
    ctx.set_line_width(line if line is not None else max(0.6, size * 0.12))
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


# Filled shapes look bigger than pointed ones of the same extent; these even marks out by eye.
MARK_OPTICAL_SIZE = {"square": 0.92, "circle": 0.94, "ring": 0.96}


def mark(ctx, shape, cx, cy, width, height, line, squash=1.0, fill=WHITE, ink=INK):
    """The colour's shape as large as fits a width x height box centred on (cx, cy), so that every shape reads
    equally big; filled light with a dark rim `line` wide. `squash` flattens it with a squashed body."""
    ctx.save()
    ctx.new_path()
    shape_path(ctx, shape, 0, 0, 100)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.new_path()
    scale = min(width / (x1 - x0), height / (y1 - y0)) * MARK_OPTICAL_SIZE.get(shape, 1.0)
    ctx.translate(cx, cy)
    ctx.scale(scale / squash, scale * squash)
    ctx.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    shape_path(ctx, shape, 0, 0, 100)
    ctx.restore()
    ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    ctx.set_source_rgb(*ink)
    ctx.set_line_width(line)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def glossy_fill(ctx, colour, cx, cy, r):
    """Radial light from the upper left: tint, base, shade. The current path is kept."""
    g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05)
    g.add_color_stop_rgb(0.0, *tint(colour, 0.45))
    g.add_color_stop_rgb(0.55, *colour)
    g.add_color_stop_rgb(1.0, *shade(colour, 0.28))
    ctx.set_source(g)
    ctx.fill_preserve()


def outline(ctx, width=OUTLINE, colour=INK):
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def shine(ctx, cx, cy, r, alpha=0.75):
    """The white highlight blob of a glossy round thing."""
    ctx.save()
    ctx.translate(cx - r * 0.38, cy - r * 0.5)
    ctx.rotate(-0.6)
    ctx.scale(r * 0.34, r * 0.18)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def vertical_gradient(ctx, y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for offset, colour in stops:
        g.add_color_stop_rgba(offset, *(colour if len(colour) == 4 else (*colour, 1.0)))
    return g


def text(ctx, words, cx, cy, size, colour=WHITE, stroke=INK, stroke_width=None, weight=cairo.FONT_WEIGHT_BOLD):
    """Centred bold rounded text with a dark rim (the bundled face through fontconfig)."""
    ctx.select_font_face("Comfortaa", cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
    ext = ctx.text_extents(words)
    ctx.move_to(cx - ext.x_advance / 2, cy - ext.y_bearing - ext.height / 2)
    ctx.text_path(words)
    if stroke is not None:
        ctx.set_source_rgb(*stroke)
        ctx.set_line_width(stroke_width if stroke_width is not None else size * 0.22)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.fill()
