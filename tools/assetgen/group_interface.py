"""The interface sheets: "buttons" (faces with _up/_down states, level buttons) and "icons" (currencies, boosts,
the instructor, badges, the star meter)."""
import math

import cairo

import characters as ch
from raster import Picture
from sheet import Sheet
from style import (COLOURS, CREAM, GOLD, INK, TEAL, WHITE, glossy_fill, outline, rounded_rect, shade, shape_path,
                   shine, star_path, tint, vertical_gradient)

BLUE_BUTTON = (0.18, 0.62, 0.92)
ORANGE_BUTTON = (1.0, 0.55, 0.12)
GREEN_BUTTON = (0.3, 0.78, 0.3)
GREY_BUTTON = (0.62, 0.64, 0.68)


def button_face(ctx, w, h, colour, pressed, radius=None):
    """A glossy pill or tile with a darker lip under it; pressed sinks onto the lip."""
    r = radius if radius is not None else h * 0.4
    lip = h * 0.1
    y = lip * 0.8 if pressed else 0
    face_colour = shade(colour, 0.12) if pressed else colour
    rounded_rect(ctx, 1, lip + 1, w - 2, h - lip - 2, r)
    ctx.set_source_rgb(*shade(colour, 0.45))
    ctx.fill_preserve()
    outline(ctx, 1.4)
    rounded_rect(ctx, 1, 1 + y, w - 2, h - lip - 2, r)
    ctx.set_source(vertical_gradient(ctx, y, y + h - lip, [(0, tint(face_colour, 0.35)), (0.5, face_colour),
                                                            (1, shade(face_colour, 0.15))]))
    ctx.fill_preserve()
    outline(ctx, 1.4)
    rounded_rect(ctx, w * 0.12, 3 + y, w * 0.76, (h - lip) * 0.3, r * 0.5)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    return y


def _cross(ctx, cx, cy, s, colour=WHITE):
    for a in (1, -1):
        ctx.move_to(cx - s, cy - a * s)
        ctx.line_to(cx + s, cy + a * s)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(s * 0.9)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(s * 0.5)
    ctx.stroke()


def _stroke_icon(ctx, width):
    """Strokes the current path white on a dark rim, the look of every glyph on a button."""
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(width * 1.8)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(width)
    ctx.stroke()


def _fill_icon(ctx, colour=WHITE, rim=1.2):
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    outline(ctx, rim)


def _circular_arrow(ctx, cx, cy, r, width):
    ctx.new_path()
    ctx.arc(cx, cy, r, -math.pi * 0.35, math.pi * 1.25)
    _stroke_icon(ctx, width)
    a = -math.pi * 0.35
    tx, ty = cx + r * math.cos(a), cy + r * math.sin(a)
    ctx.move_to(tx + r * 0.55, ty - r * 0.05)
    ctx.line_to(tx - r * 0.05, ty - r * 0.55)
    ctx.line_to(tx - r * 0.1, ty + r * 0.45)
    ctx.close_path()
    _fill_icon(ctx, WHITE, width * 0.45)


def _gear(ctx, cx, cy, r):
    teeth = 8
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.78
        for da in (-0.18, 0.18):
            (ctx.move_to if i == 0 and da < 0 else ctx.line_to)(cx + rr * math.cos(a + da), cy + rr * math.sin(a + da))
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, r * 0.35, 2 * math.pi, 0)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    _fill_icon(ctx, WHITE, 1.2)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def _padlock(ctx, cx, cy, s):
    ctx.new_path()
    ctx.arc(cx, cy - s * 0.25, s * 0.35, math.pi, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(s * 0.22)
    ctx.stroke_preserve()
    ctx.set_source_rgb(0.85, 0.85, 0.9)
    ctx.set_line_width(s * 0.1)
    ctx.stroke()
    rounded_rect(ctx, cx - s * 0.5, cy - s * 0.25, s, s * 0.8, s * 0.15)
    ctx.set_source(vertical_gradient(ctx, cy - s * 0.25, cy + s * 0.55, [(0, tint(GOLD, 0.3)), (1, shade(GOLD, 0.3))]))
    ctx.fill_preserve()
    outline(ctx, s * 0.09)
    ctx.arc(cx, cy + s * 0.1, s * 0.1, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.fill()


def _star(ctx, cx, cy, r, colour=GOLD, rim=None):
    star_path(ctx, cx, cy + r * 0.06, r, r * 0.5)
    glossy_fill(ctx, colour, cx, cy, r)
    outline(ctx, rim if rim is not None else r * 0.12)
    star_path(ctx, cx - r * 0.12, cy - r * 0.1, r * 0.4, r * 0.2)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


def _coin(ctx, cx, cy, r):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    glossy_fill(ctx, GOLD, cx, cy, r)
    outline(ctx, r * 0.12)
    ctx.arc(cx, cy, r * 0.72, 0, 2 * math.pi)
    ctx.set_source_rgb(*shade(GOLD, 0.12))
    ctx.set_line_width(r * 0.1)
    ctx.stroke()
    star_path(ctx, cx, cy + r * 0.04, r * 0.45, r * 0.22)
    ctx.set_source_rgb(*tint(GOLD, 0.55))
    ctx.fill_preserve()
    outline(ctx, r * 0.07, shade(GOLD, 0.45))
    shine(ctx, cx, cy, r, 0.6)


def _gem(ctx, cx, cy, r):
    colour = (0.2, 0.85, 0.9)
    pts = [(-0.55, -0.6), (0.55, -0.6), (0.95, -0.15), (0, 0.85), (-0.95, -0.15)]
    for i, (x, y) in enumerate(pts):
        (ctx.move_to if i == 0 else ctx.line_to)(cx + x * r, cy + y * r)
    ctx.close_path()
    glossy_fill(ctx, colour, cx, cy, r)
    outline(ctx, r * 0.1)
    for a, b in (((-0.95, -0.15), (0.95, -0.15)), ((-0.3, -0.15), (0, 0.85)), ((0.3, -0.15), (0, 0.85)),
                 ((-0.55, -0.6), (-0.3, -0.15)), ((0.55, -0.6), (0.3, -0.15))):
        ctx.move_to(cx + a[0] * r, cy + a[1] * r)
        ctx.line_to(cx + b[0] * r, cy + b[1] * r)
    ctx.set_source_rgba(*shade(colour, 0.5), 0.8)
    ctx.set_line_width(r * 0.06)
    ctx.stroke()
    ctx.move_to(cx - r * 0.45, cy - r * 0.45)
    ctx.line_to(cx - r * 0.1, cy - r * 0.45)
    ctx.line_to(cx - r * 0.25, cy - r * 0.22)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def _heart(ctx, cx, cy, r):
    shape_path(ctx, "heart", cx, cy + r * 0.05, r * 2.1)
    glossy_fill(ctx, COLOURS["red"], cx, cy, r)
    outline(ctx, r * 0.12)
    shine(ctx, cx - r * 0.1, cy, r * 0.8, 0.7)


def check_mark(ctx, cx, cy, s, colour=GREEN_BUTTON):
    ctx.new_path()
    ctx.move_to(cx - s * 0.55, cy)
    ctx.line_to(cx - s * 0.15, cy + s * 0.42)
    ctx.line_to(cx + s * 0.6, cy - s * 0.5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(s * 0.42)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(s * 0.24)
    ctx.stroke()


def _badge_circle(ctx, cx, cy, r, colour):
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    glossy_fill(ctx, colour, cx, cy, r)
    outline(ctx, max(1.0, r * 0.1))


def _triangle_right(ctx, cx, cy, s):
    ctx.move_to(cx - s * 0.4, cy - s * 0.55)
    ctx.line_to(cx + s * 0.55, cy)
    ctx.line_to(cx - s * 0.4, cy + s * 0.55)
    ctx.close_path()
    _fill_icon(ctx, WHITE, s * 0.12)


def _boost_picture(ctx, kind, s):
    """The six boost badges: a round badge with what the boost does."""
    c = s / 2
    colour = {"AimLine": (0.3, 0.7, 0.95), "SwapThree": (0.55, 0.4, 0.9), "Extras": (0.35, 0.8, 0.4),
              "Rainbow": (1.0, 0.8, 0.3), "Conie": (1.0, 0.6, 0.75), "KarlBoom": (1.0, 0.45, 0.3)}[kind]
    ctx.arc(c, c, s * 0.46, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(ctx, 0, s, [(0, tint(colour, 0.45)), (1, shade(colour, 0.2))]))
    ctx.fill_preserve()
    outline(ctx, s * 0.045)
    ctx.arc(c, c, s * 0.4, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.set_line_width(s * 0.03)
    ctx.stroke()
    if kind == "AimLine":
        for i in range(5):
            t = i / 4
            x, y = c - s * 0.22 + t * s * 0.3, c + s * 0.25 - t * s * 0.45
            ctx.arc(x, y, s * 0.045, 0, 2 * math.pi)
            ctx.set_source_rgb(*WHITE)
            ctx.fill_preserve()
            outline(ctx, s * 0.02)
        ctx.move_to(c + s * 0.2, c - s * 0.32)
        ctx.line_to(c + s * 0.02, c - s * 0.3)
        ctx.line_to(c + s * 0.16, c - s * 0.14)
        ctx.close_path()
        _fill_icon(ctx, WHITE, s * 0.025)
    elif kind == "SwapThree":
        for i, name in enumerate(("red", "yellow", "blue")):
            a = -math.pi / 2 + i * 2 * math.pi / 3
            ch.colour_pinata(ctx, name, "idle", c + math.cos(a) * s * 0.18, c + math.sin(a) * s * 0.18 + s * 0.03,
                             s * 0.12)
        ctx.new_path()
        ctx.arc(c, c + s * 0.03, s * 0.33, 0.3, 1.2)
        _stroke_icon(ctx, s * 0.03)
    elif kind == "Extras":
        ch.colour_pinata(ctx, "green", "happy", c - s * 0.06, c + s * 0.06, s * 0.22)
        ctx.rectangle(c + s * 0.12, c - s * 0.3, s * 0.06, s * 0.24)
        ctx.rectangle(c + s * 0.03, c - s * 0.21, s * 0.24, s * 0.06)
        _fill_icon(ctx, WHITE, s * 0.025)
    elif kind == "Rainbow":
        ch.rainbow_pinata(ctx, "idle", c, c + s * 0.05, s * 0.27)
    elif kind == "Conie":
        ch.conie_pinata(ctx, "idle", c, c + s * 0.04, s * 0.3)
    elif kind == "KarlBoom":
        ch.karlboom_pinata(ctx, "idle", c - s * 0.02, c + s * 0.06, s * 0.28)


def _draw_grey(ctx, draw):
    """Draws `draw()` with its colours taken out, keeping its shading."""
    ctx.push_group()
    draw()
    pattern = ctx.pop_group()
    ctx.set_source(pattern)
    ctx.paint()
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_HSL_SATURATION)
    ctx.set_source_rgb(0.5, 0.5, 0.5)
    ctx.mask(pattern)
    ctx.restore()


def _instructor(ctx, s, angry):
    """The tutorial host: a teal pinata with round glasses and a graduation cap."""
    c = s / 2
    r = s * 0.36
    colour = (0.1, 0.68, 0.7)
    ch.body(ctx, colour, c, c + s * 0.08, r)
    if angry:
        ch.face(ctx, c, c + s * 0.16, r, "grumpy", brows="angry")
        for side in (-1, 1):
            ctx.move_to(c + side * s * 0.42, c - s * 0.05)
            ctx.curve_to(c + side * s * 0.5, c - s * 0.12, c + side * s * 0.44, c - s * 0.2, c + side * s * 0.5,
                         c - s * 0.26)
            ctx.set_source_rgba(1, 1, 1, 0.9)
            ctx.set_line_width(s * 0.035)
            ctx.stroke()
    else:
        ch.face(ctx, c, c + s * 0.16, r, "happy")
    for side in (-1, 1):
        ctx.arc(c + side * r * 0.33, c + s * 0.06, r * 0.27, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.2)
        ctx.fill_preserve()
        outline(ctx, s * 0.02)
    ctx.move_to(c - r * 0.06, c + s * 0.06)
    ctx.line_to(c + r * 0.06, c + s * 0.06)
    outline(ctx, s * 0.02)
    # The cap.
    ctx.move_to(c - s * 0.36, c - s * 0.3)
    ctx.line_to(c, c - s * 0.44)
    ctx.line_to(c + s * 0.36, c - s * 0.3)
    ctx.line_to(c, c - s * 0.17)
    ctx.close_path()
    _fill_icon(ctx, (0.22, 0.2, 0.3), s * 0.02)
    ctx.move_to(c + s * 0.3, c - s * 0.3)
    ctx.line_to(c + s * 0.32, c - s * 0.12)
    ctx.set_source_rgb(*GOLD)
    ctx.set_line_width(s * 0.025)
    ctx.stroke()
    ctx.arc(c + s * 0.32, c - s * 0.1, s * 0.035, 0, 2 * math.pi)
    ctx.set_source_rgb(*GOLD)
    ctx.fill()


def _money_plant(ctx, s, ripe):
    c = s / 2
    ctx.move_to(c - s * 0.28, s * 0.62)
    ctx.line_to(c + s * 0.28, s * 0.62)
    ctx.line_to(c + s * 0.2, s * 0.94)
    ctx.line_to(c - s * 0.2, s * 0.94)
    ctx.close_path()
    ctx.set_source(vertical_gradient(ctx, s * 0.62, s * 0.94, [(0, (0.88, 0.45, 0.25)), (1, (0.6, 0.28, 0.15))]))
    ctx.fill_preserve()
    outline(ctx, s * 0.03)
    rounded_rect(ctx, c - s * 0.32, s * 0.58, s * 0.64, s * 0.1, s * 0.04)
    _fill_icon(ctx, (0.95, 0.55, 0.3), s * 0.03)
    ctx.move_to(c, s * 0.6)
    ctx.curve_to(c - s * 0.05, s * 0.45, c + s * 0.05, s * 0.35, c, s * (0.25 if ripe else 0.4))
    ctx.set_source_rgb(*shade(GREEN_BUTTON, 0.3))
    ctx.set_line_width(s * 0.05)
    ctx.stroke()
    for side in (-1, 1):
        ctx.save()
        ctx.translate(c + side * s * 0.12, s * (0.48 if ripe else 0.5))
        ctx.rotate(side * 0.5)
        ctx.scale(s * (0.12 if ripe else 0.09), s * 0.06)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        glossy_fill(ctx, GREEN_BUTTON, c, s * 0.48, s * 0.12)
        outline(ctx, s * 0.025)
    if ripe:
        ch.colour_pinata(ctx, "yellow", "happy", c, s * 0.3, s * 0.16)
        _coin(ctx, c + s * 0.28, s * 0.24, s * 0.1)
    else:
        ctx.arc(c, s * 0.38, s * 0.06, 0, 2 * math.pi)
        glossy_fill(ctx, tint(GOLD, 0.2), c, s * 0.38, s * 0.06)
        outline(ctx, s * 0.025)


def spinner(ctx, s, colour):
    """Ten dots fading round a circle; the game turns it."""
    c = s / 2
    for i in range(10):
        a = -math.pi / 2 + i * 2 * math.pi / 10
        ctx.arc(c + math.cos(a) * s * 0.36, c + math.sin(a) * s * 0.36, s * 0.045 + s * 0.04 * (i / 9), 0,
                2 * math.pi)
        ctx.set_source_rgba(*colour, 0.25 + 0.75 * i / 9)
        ctx.fill()


def _mail(ctx, w, h):
    rounded_rect(ctx, w * 0.06, h * 0.12, w * 0.88, h * 0.76, h * 0.1)
    _fill_icon(ctx, CREAM, 1.3)
    ctx.move_to(w * 0.08, h * 0.16)
    ctx.line_to(w * 0.5, h * 0.55)
    ctx.line_to(w * 0.92, h * 0.16)
    outline(ctx, 1.3)
    _heart(ctx, w * 0.5, h * 0.62, h * 0.14)


def _photo_frame(ctx, s):
    rounded_rect(ctx, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.14)
    rounded_rect(ctx, s * 0.13, s * 0.13, s * 0.74, s * 0.74, s * 0.08)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    ctx.set_source(vertical_gradient(ctx, 0, s, [(0, WHITE), (1, (0.85, 0.88, 0.95))]))
    ctx.fill_preserve()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    outline(ctx, 1.3)


def _friends(ctx, cx, cy, s):
    for dx, scale in ((-0.18, 0.8), (0.14, 1.0)):
        x = cx + dx * s
        ctx.arc(x, cy - s * 0.12 * scale, s * 0.13 * scale, 0, 2 * math.pi)
        _fill_icon(ctx, WHITE, s * 0.03)
        ctx.arc(x, cy + s * 0.28 * scale, s * 0.22 * scale, math.pi, 2 * math.pi)
        ctx.close_path()
        _fill_icon(ctx, WHITE, s * 0.03)


def _share(ctx, s):
    pts = [(0.7, 0.25), (0.3, 0.5), (0.7, 0.75)]
    ctx.move_to(pts[0][0] * s, pts[0][1] * s)
    ctx.line_to(pts[1][0] * s, pts[1][1] * s)
    ctx.line_to(pts[2][0] * s, pts[2][1] * s)
    _stroke_icon(ctx, s * 0.07)
    for x, y in pts:
        ctx.arc(x * s, y * s, s * 0.12, 0, 2 * math.pi)
        _fill_icon(ctx, WHITE, s * 0.04)


def _wifi_retry(ctx, s):
    c = s / 2
    for k in (0.15, 0.27, 0.39):
        ctx.new_path()
        ctx.arc(c, s * 0.72, s * k, -math.pi * 0.75, -math.pi * 0.25)
        _stroke_icon(ctx, s * 0.06)
    ctx.arc(c, s * 0.72, s * 0.06, 0, 2 * math.pi)
    _fill_icon(ctx, WHITE, s * 0.03)
    _circular_arrow(ctx, s * 0.8, s * 0.26, s * 0.12, s * 0.05)


def _rosette(ctx, s):
    c = s / 2
    for side in (-1, 1):
        ctx.move_to(c + side * s * 0.08, c)
        ctx.line_to(c + side * s * 0.3, s * 0.96)
        ctx.line_to(c + side * s * 0.18, s * 0.88)
        ctx.line_to(c + side * s * 0.1, s * 0.98)
        ctx.line_to(c - side * s * 0.04, c)
        ctx.close_path()
        _fill_icon(ctx, COLOURS["red"], 1.2)
    star_path(ctx, c, c * 0.9, s * 0.44, s * 0.36, 14)
    glossy_fill(ctx, GOLD, c, c * 0.9, s * 0.44)
    outline(ctx, 1.4)
    ctx.arc(c, c * 0.9, s * 0.3, 0, 2 * math.pi)
    ctx.set_source_rgb(*TEAL)
    ctx.fill_preserve()
    outline(ctx, 1.2)


def _pan_handle(ctx, s):
    rounded_rect(ctx, s * 0.1, s * 0.1, s * 0.8, s * 0.8, s * 0.25)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill_preserve()
    outline(ctx, 1.3)
    for k in (-1, 0, 1):
        ctx.move_to(s * 0.3, s * (0.5 + k * 0.14))
        ctx.line_to(s * 0.7, s * (0.5 + k * 0.14))
    ctx.set_source_rgb(*BLUE_BUTTON)
    ctx.set_line_width(s * 0.07)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    for d in (-1, 1):
        ctx.move_to(s * 0.5 - s * 0.1, s * 0.5 + d * s * 0.3)
        ctx.line_to(s * 0.5, s * 0.5 + d * s * 0.4)
        ctx.line_to(s * 0.5 + s * 0.1, s * 0.5 + d * s * 0.3)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(s * 0.05)
    ctx.stroke()


def _plant_back(ctx, s):
    rounded_rect(ctx, s * 0.05, s * 0.05, s * 0.9, s * 0.9, s * 0.2)
    ctx.set_source(vertical_gradient(ctx, 0, s, [(0, (0.88, 0.97, 0.85)), (1, (0.62, 0.85, 0.55))]))
    ctx.fill_preserve()
    outline(ctx, 1.4)
    ctx.save()
    ctx.translate(0, s * 0.02)
    ctx.move_to(s * 0.3, s * 0.7)
    ctx.line_to(s * 0.7, s * 0.7)
    ctx.line_to(s * 0.64, s * 0.9)
    ctx.line_to(s * 0.36, s * 0.9)
    ctx.close_path()
    ctx.set_source_rgb(0.85, 0.45, 0.25)
    ctx.fill_preserve()
    outline(ctx, 1.2)
    ctx.restore()


BUTTON_SIZES = {"Big": (150, 50), "Small": (100, 40), "Square": (44, 44), "Exit": (100, 40), "Close": (34, 34)}


def _plain(colour, size_name, pressed, glyph=None):
    def draw(ctx, w, h):
        y = button_face(ctx, w, h, colour, pressed, radius=(h * 0.5 if size_name == "Close" else None))
        if glyph:
            glyph(ctx, w, h - h * 0.1, y)
    return BUTTON_SIZES[size_name], draw


def _close_glyph(ctx, w, h, y):
    _cross(ctx, w / 2, h / 2 + y, w * 0.16)


def _exit_glyph(ctx, w, h, y):
    cx, cy = w / 2, h / 2 + y
    rounded_rect(ctx, cx - h * 0.28, cy - h * 0.32, h * 0.36, h * 0.64, h * 0.05)
    _fill_icon(ctx, (0.75, 0.5, 0.3), 1.2)
    ctx.move_to(cx - h * 0.02, cy)
    ctx.line_to(cx + h * 0.42, cy)
    ctx.move_to(cx + h * 0.28, cy - h * 0.14)
    ctx.line_to(cx + h * 0.42, cy)
    ctx.line_to(cx + h * 0.28, cy + h * 0.14)
    _stroke_icon(ctx, h * 0.08)


def _add_glyph(ctx, w, h, y):
    ch.colour_pinata(ctx, "blue", "happy", w * 0.42, h * 0.56 + y, w * 0.22)
    ctx.arc(w * 0.7, h * 0.32 + y, w * 0.16, 0, 2 * math.pi)
    _fill_icon(ctx, GREEN_BUTTON, 1.1)
    ctx.move_to(w * 0.7 - w * 0.08, h * 0.32 + y)
    ctx.line_to(w * 0.7 + w * 0.08, h * 0.32 + y)
    ctx.move_to(w * 0.7, h * 0.32 + y - w * 0.08)
    ctx.line_to(w * 0.7, h * 0.32 + y + w * 0.08)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(w * 0.05)
    ctx.stroke()


def _round_icon_button(colour, glyph, size=36):
    def draw(ctx, w, h):
        _badge_circle(ctx, w / 2, h / 2, w * 0.45, colour)
        shine(ctx, w / 2, h / 2, w * 0.45, 0.5)
        glyph(ctx, w, h)
    return (size, size), draw


def _level_button(kind, pressed):
    def draw(ctx, w, h):
        c = w / 2
        # The game writes the level number over the middle (light grey when locked), so the lock sits aside.
        colour = {"locked": (0.45, 0.47, 0.53), "open": (0.2, 0.7, 0.95), "next": (1.0, 0.45, 0.6)}[kind]
        y = w * 0.05 if pressed else 0
        ctx.arc(c, c + w * 0.05, w * 0.44, 0, 2 * math.pi)
        ctx.set_source_rgb(*shade(colour, 0.45))
        ctx.fill_preserve()
        outline(ctx, 1.4)
        ctx.arc(c, c + y, w * 0.44, 0, 2 * math.pi)
        glossy_fill(ctx, shade(colour, 0.12) if pressed else colour, c, c + y, w * 0.44)
        outline(ctx, 1.4)
        ctx.arc(c, c + y, w * 0.34, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.set_line_width(w * 0.04)
        ctx.stroke()
        shine(ctx, c, c + y, w * 0.44, 0.55)
        if kind == "locked":
            _padlock(ctx, w * 0.8, w * 0.2 + y, w * 0.26)
    return (40, 40), draw


def button_frames():
    frames = {}
    for suffix, pressed in (("up", False), ("down", True)):
        frames[f"buttonBig_{suffix}.png"] = _plain(BLUE_BUTTON, "Big", pressed)
        frames[f"buttonSmall_{suffix}.png"] = _plain(BLUE_BUTTON, "Small", pressed)
        frames[f"buttonSquare_{suffix}.png"] = _plain(BLUE_BUTTON, "Square", pressed)
        frames[f"buttonClose_{suffix}.png"] = _plain(COLOURS["red"], "Close", pressed, _close_glyph)
        frames[f"buttonExit_{suffix}.png"] = _plain(COLOURS["red"], "Exit", pressed, _exit_glyph)
        frames[f"buttonCollect_{suffix}.png"] = ((70, 28), lambda c, w, h, p=pressed: button_face(c, w, h, GREEN_BUTTON,
                                                                                                   p))
        frames[f"buttonInfo_{suffix}.png"] = _round_icon_button(
            shade(BLUE_BUTTON, 0.1 if pressed else 0), lambda c, w, h: _info_glyph(c, w, h), 30)
        frames[f"buttonSettings_{suffix}.png"] = _round_icon_button(
            shade(BLUE_BUTTON, 0.1 if pressed else 0), lambda c, w, h: _gear(c, w / 2, h / 2, w * 0.3), 36)
        frames[f"buttonLevel_unlocked_{suffix}.png"] = _level_button("next", pressed)
        frames[f"buttonLevel_{suffix}.png"] = _level_button("open", pressed)
    frames["buttonLevel_locked.png"] = _level_button("locked", False)
    frames["buttonBigOrange_up.png"] = _plain(ORANGE_BUTTON, "Big", False)
    frames["buttonSmallOrange_up.png"] = _plain(ORANGE_BUTTON, "Small", False)
    frames["buttonSquareOrange_up.png"] = _plain(ORANGE_BUTTON, "Square", False)
    frames["buttonSquareAddBoosts_up.png"] = _plain(ORANGE_BUTTON, "Square", False, _add_glyph)
    # Plain: the game puts the boost's own locked picture on it.
    frames["buttonSquare_disabled.png"] = _plain(GREY_BUTTON, "Square", False)
    frames["buttonUndo_up.png"] = _round_icon_button(
        (0.55, 0.4, 0.9), lambda c, w, h: _circular_arrow(c, w / 2, h / 2, w * 0.22, w * 0.07), 48)
    frames["buttonPause.png"] = _round_icon_button((0.2, 0.7, 0.95), _pause_glyph, 32)
    frames["buttonPanHandle.png"] = ((36, 36), lambda c, w, h: _pan_handle(c, w))
    frames["buttonPlantBack.png"] = ((64, 64), lambda c, w, h: _plant_back(c, w))
    frames["buttonBoostOverlayInventory.png"] = ((36, 36), _boost_overlay)
    return frames


def _info_glyph(ctx, w, h):
    ctx.arc(w / 2, h * 0.3, w * 0.07, 0, 2 * math.pi)
    _fill_icon(ctx, WHITE, 1.0)
    rounded_rect(ctx, w * 0.43, h * 0.42, w * 0.14, h * 0.34, w * 0.05)
    _fill_icon(ctx, WHITE, 1.0)


def _pause_glyph(ctx, w, h):
    for x in (0.38, 0.62):
        rounded_rect(ctx, w * x - w * 0.07, h * 0.3, w * 0.14, h * 0.4, w * 0.04)
        _fill_icon(ctx, WHITE, 1.0)


def _boost_overlay(ctx, w, h):
    ctx.arc(w / 2, h / 2, w * 0.44, 0, 2 * math.pi)
    ctx.arc_negative(w / 2, h / 2, w * 0.34, 2 * math.pi, 0)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, tint(GOLD, 0.4)), (1, shade(GOLD, 0.25))]))
    ctx.fill_preserve()
    outline(ctx, 1.2)
    ctx.arc(w / 2, h / 2, w * 0.34, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()


BOOSTS = ("AimLine", "SwapThree", "Extras", "Rainbow", "Conie", "KarlBoom")


def icon_frames():
    frames = {}
    for kind in BOOSTS:
        frames[f"iconBoost{kind}Large.png"] = ((56, 56), lambda c, w, h, k=kind: _boost_picture(c, k, w))

        def disabled(c, w, h, k=kind):
            _draw_grey(c, lambda: _boost_picture(c, k, w))
            _padlock(c, w * 0.72, h * 0.72, w * 0.3)
        frames[f"iconBoost{kind}Disabled.png"] = ((56, 56), disabled)
    frames["iconInstructor.png"] = ((64, 64), lambda c, w, h: _instructor(c, w, False))
    frames["iconInstructorAngry.png"] = ((64, 64), lambda c, w, h: _instructor(c, w, True))
    frames["iconMoneyDivize.png"] = ((48, 48), lambda c, w, h: _money_plant(c, w, True))
    frames["iconMoneyDivize-baby.png"] = ((48, 48), lambda c, w, h: _money_plant(c, w, False))
    frames["iconBoostChecked.png"] = ((24, 24), lambda c, w, h: (_badge_circle(c, w / 2, h / 2, w * 0.42, GREEN_BUTTON),
                                                                 check_mark(c, w / 2, h / 2, w * 0.5, WHITE)))
    frames["iconCheckbox.png"] = ((24, 24), lambda c, w, h: (rounded_rect(c, 2, 2, w - 4, h - 4, 5),
                                                             _fill_icon(c, WHITE, 1.4)))
    frames["iconCheckmark.png"] = ((24, 24), lambda c, w, h: check_mark(c, w / 2, h / 2, w * 0.7))
    frames["iconCoin.png"] = ((28, 28), lambda c, w, h: _coin(c, w / 2, h / 2, w * 0.44))
    frames["iconGem.png"] = ((28, 28), lambda c, w, h: _gem(c, w / 2, h / 2, w * 0.46))
    frames["iconLife.png"] = ((28, 28), lambda c, w, h: _heart(c, w / 2, h / 2, w * 0.44))
    frames["iconHUDAdd.png"] = ((18, 18), lambda c, w, h: (_badge_circle(c, w / 2, h / 2, w * 0.44, GREEN_BUTTON),
                                                           _plus(c, w / 2, h / 2, w * 0.24)))
    frames["iconMail.png"] = ((28, 22), _mail)
    frames["iconInfoArrow.png"] = ((18, 18), lambda c, w, h: _triangle_right(c, w / 2, h / 2, w * 0.8))
    # The game writes the number of ripe plants on it.
    frames["iconCollectBadge.png"] = ((22, 22), lambda c, w, h: (_badge_circle(c, w / 2, h / 2, w * 0.44,
                                                                               COLOURS["red"]),
                                                                 shine(c, w / 2, h / 2, w * 0.44, 0.5)))
    frames["iconContinueCandy.png"] = ((90, 90), lambda c, w, h: _continue_candy(c, w))
    frames["iconScoreBadge.png"] = ((70, 70), lambda c, w, h: _rosette(c, w))
    frames["iconNext.png"] = ((24, 24), lambda c, w, h: _triangle_right(c, w / 2, h / 2, w * 0.8))
    frames["iconPlay.png"] = ((24, 24), lambda c, w, h: _triangle_right(c, w / 2 + 1, h / 2, w * 0.85))
    frames["iconRestartBlue.png"] = ((24, 24), lambda c, w, h: (_badge_circle(c, w / 2, h / 2, w * 0.45, BLUE_BUTTON),
                                                                _circular_arrow(c, w / 2, h / 2, w * 0.22, w * 0.08)))
    frames["iconRestartOrange.png"] = ((24, 24), lambda c, w, h: (_badge_circle(c, w / 2, h / 2, w * 0.45,
                                                                                ORANGE_BUTTON),
                                                                  _circular_arrow(c, w / 2, h / 2, w * 0.22, w * 0.08)))
    frames["iconStarBigFull.png"] = ((60, 58), lambda c, w, h: _star(c, w / 2, h / 2, w * 0.46))
    frames["iconStarDivize-idle.png"] = ((60, 58), lambda c, w, h: _star(c, w / 2, h / 2, w * 0.46,
                                                                        (0.55, 0.55, 0.68)))
    frames["iconStarDivize-hit.png"] = ((60, 58), lambda c, w, h: _star_hit(c, w, h))
    frames["iconMapLevelStar.png"] = ((14, 14), lambda c, w, h: _star(c, w / 2, h / 2, w * 0.46, GOLD, 0.9))
    frames["iconFBPhotoFrame.png"] = ((44, 44), lambda c, w, h: _photo_frame(c, w))
    frames["iconFBstatusBG.png"] = ((40, 40), lambda c, w, h: _badge_circle(c, w / 2, h / 2, w * 0.45,
                                                                            (0.26, 0.4, 0.7)))
    frames["iconFBWifiRetry.png"] = ((32, 32), lambda c, w, h: _wifi_retry(c, w))
    frames["iconFacebook.png"] = ((32, 32), lambda c, w, h: (rounded_rect(c, 1.5, 1.5, w - 3, h - 3, 7),
                                                             _fill_icon(c, (0.26, 0.4, 0.7), 1.3),
                                                             _friends(c, w / 2, h / 2, w)))
    frames["iconShareAndroid.png"] = ((32, 32), lambda c, w, h: (_badge_circle(c, w / 2, h / 2, w * 0.45, TEAL),
                                                                 _share(c, w)))
    frames["iconPageIndicator.png"] = ((10, 10), lambda c, w, h: (c.arc(w / 2, h / 2, w * 0.4, 0, 2 * math.pi),
                                                                  _fill_icon(c, WHITE, 1.0)))
    frames["iconSpinner.png"] = ((32, 32), lambda c, w, h: spinner(c, w, TEAL))
    for name in ("Back", "Bar", "Front"):
        frames[f"starsMeter{name}.png"] = ((24, 140), lambda c, w, h, n=name: _stars_meter(c, w, h, n))
    return frames


def _plus(ctx, cx, cy, s):
    ctx.move_to(cx - s, cy)
    ctx.line_to(cx + s, cy)
    ctx.move_to(cx, cy - s)
    ctx.line_to(cx, cy + s)
    _stroke_icon(ctx, s * 0.45)


def _continue_candy(ctx, s):
    ch.candy(ctx, "red", s / 2, s / 2, s * 0.28)
    ctx.arc(s / 2, s / 2, s * 0.2, 0, 2 * math.pi)
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    outline(ctx, 1.6)


def _star_hit(ctx, w, h):
    c = w / 2
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(c + math.cos(a) * w * 0.2, h / 2 + math.sin(a) * w * 0.2)
        ctx.line_to(c + math.cos(a) * w * 0.49, h / 2 + math.sin(a) * w * 0.49)
    ctx.set_source_rgba(*tint(GOLD, 0.5), 0.9)
    ctx.set_line_width(w * 0.05)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    _star(ctx, c, h / 2, w * 0.4, tint(GOLD, 0.45))


def _stars_meter(ctx, w, h, part):
    """Back (empty tube), Bar (the fill, scaled from the bottom) and Front (glass and the three marks)."""
    rounded_rect(ctx, w * 0.18, 2, w * 0.64, h - 4, w * 0.32)
    if part == "Back":
        ctx.set_source_rgba(*INK, 0.55)
        ctx.fill_preserve()
        outline(ctx, 2.0, WHITE)
    elif part == "Bar":
        g = cairo.LinearGradient(0, 0, w, 0)
        g.add_color_stop_rgb(0, *tint(GOLD, 0.4))
        g.add_color_stop_rgb(0.5, *GOLD)
        g.add_color_stop_rgb(1, *shade(GOLD, 0.3))
        ctx.set_source(g)
        ctx.fill()
        for k in range(10):
            ctx.move_to(w * 0.2, 6 + k * h / 10)
            ctx.line_to(w * 0.8, 10 + k * h / 10)
        ctx.set_source_rgba(1, 1, 1, 0.3)
        ctx.set_line_width(2)
        ctx.stroke()
    else:
        ctx.new_path()
        rounded_rect(ctx, w * 0.28, 6, w * 0.16, h - 12, w * 0.08)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
        rounded_rect(ctx, w * 0.18, 2, w * 0.64, h - 4, w * 0.32)
        outline(ctx, 1.6)
        for k in (1, 2, 3):
            y = h - 2 - (h - 4) * k / 3.2
            ctx.move_to(w * 0.18, y)
            ctx.line_to(w * 0.82, y)
            ctx.set_source_rgba(*INK, 0.6)
            ctx.set_line_width(1.2)
            ctx.stroke()


def _render(sheet_name, frames, scale):
    sheet = Sheet(sheet_name)
    for name in sorted(frames):
        (w, h), draw = frames[name]
        picture = Picture(w, h, scale)
        draw(picture.ctx, w, h)
        sheet.add(name, picture)
    return sheet


def build(scale, folder, _options):
    _render("buttons", button_frames(), scale).write(folder)
    _render("icons", icon_frames(), scale).write(folder)
