"""The tutorial pictures: one small scene per lesson, shown above the lesson's text on the split tutorial panel."""
import math

import cairo

import characters as ch
from group_cannon import BARREL, barrel
from group_interface import check_mark
from raster import Picture
from sheet import Sheet
from style import (COLOURS, GOLD, INK, RAINBOW, SKY, WHITE, outline, rounded_rect, shade, star_path, text, tint,
                   vertical_gradient)

SIZE = (250, 130)
CELL = 20
KINDS = {"r": "red", "o": "orange", "y": "yellow", "g": "green", "b": "blue", "p": "purple"}


def _pinata(ctx, kind, x, y, r, state="idle"):
    if kind in KINDS:
        ch.colour_pinata(ctx, KINDS[kind], state, x, y, r)
    elif kind.lower() in KINDS:
        ch.trapped_pinata(ctx, KINDS[kind.lower()], x, y, r)
    elif kind == "N":
        ch.nopop_pinata(ctx, "idle", x, y, r)
    elif kind == "D":
        ch.double_pinata(ctx, "idle", x, y, r)
    elif kind == "W":
        ch.rainbow_pinata(ctx, state, x, y, r)
    elif kind == "C":
        ch.conie_pinata(ctx, state, x, y, r)
    elif kind == "K":
        ch.karlboom_pinata(ctx, state, x, y, r)


def _grid(ctx, rows, x0, y0, cell=CELL):
    """Rows of kind letters ('.' empty); odd rows shift right by half a cell, as in the game."""
    for j, row in enumerate(rows):
        for i, kind in enumerate(row):
            if kind != ".":
                _pinata(ctx, kind, x0 + i * cell + (cell / 2 if j % 2 else 0), y0 + j * cell * 0.87, cell * 0.46)


def _cannon(ctx, x, y, kind="b", scale=0.55):
    """The cannon's cup with its loaded pinata sitting in the mouth at (x, y)."""
    w, h = BARREL
    ctx.save()
    ctx.translate(x - w / 2 * scale, y)
    ctx.scale(scale, scale)
    barrel(ctx, w, h, {"W": "rainbow", "C": "conie", "K": "karlboom"}.get(kind) or KINDS.get(kind, "blue"))
    ctx.restore()
    _pinata(ctx, kind, x, y + 2, 11 * scale * 1.6)


def _dots(ctx, points, r=1.8, colour=WHITE):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        for k in range(int(length / 7)):
            t = k * 7 / length
            ctx.arc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r, 0, 2 * math.pi)
            ctx.set_source_rgb(*colour)
            ctx.fill_preserve()
            outline(ctx, 0.7)


def _finger(ctx, x, y, s=1.0, press=False):
    """A pointing hand whose fingertip is at (x, y)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    ctx.rotate(-0.35)
    if press:
        for r in (6, 10):
            ctx.arc(0, 0, r, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.8)
            ctx.set_line_width(1.2)
            ctx.stroke()
    rounded_rect(ctx, -4, -1, 8, 20, 4)
    rounded_rect(ctx, -6, 10, 17, 18, 6)
    ctx.set_source_rgb(1.0, 0.85, 0.7)
    ctx.fill_preserve()
    outline(ctx, 1.2)
    ctx.restore()


def _burst(ctx, x, y, r, colour=GOLD):
    star_path(ctx, x, y, r, r * 0.5, 8)
    ctx.set_source_rgba(*tint(colour, 0.4), 0.95)
    ctx.fill_preserve()
    outline(ctx, 1.0)


def _arrow(ctx, x0, y0, x1, y1, colour=WHITE, width=3.0):
    a = math.atan2(y1 - y0, x1 - x0)
    ctx.move_to(x0, y0)
    ctx.line_to(x1 - math.cos(a) * 4, y1 - math.sin(a) * 4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(width + 2)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*colour)
    ctx.set_line_width(width)
    ctx.stroke()
    ctx.move_to(x1, y1)
    ctx.line_to(x1 - math.cos(a - 0.5) * 9, y1 - math.sin(a - 0.5) * 9)
    ctx.line_to(x1 - math.cos(a + 0.5) * 9, y1 - math.sin(a + 0.5) * 9)
    ctx.close_path()
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    outline(ctx, 1.2)


def _no(ctx, x, y, r):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.move_to(x - r * 0.7, y + r * 0.7)
    ctx.line_to(x + r * 0.7, y - r * 0.7)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(r * 0.38)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*COLOURS["red"])
    ctx.set_line_width(r * 0.22)
    ctx.stroke()


def _star(ctx, x, y, r, full=True):
    star_path(ctx, x, y, r, r * 0.5)
    ctx.set_source_rgb(*(GOLD if full else (0.75, 0.75, 0.82)))
    ctx.fill_preserve()
    outline(ctx, 1.2)


def _bolt(ctx, x0, y, x1):
    ctx.move_to(x0, y)
    n = 8
    for k in range(1, n + 1):
        ctx.line_to(x0 + (x1 - x0) * k / n, y + (4 if k % 2 else -4))
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3.5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(1.0, 0.95, 0.35)
    ctx.set_line_width(2)
    ctx.stroke()


def lesson_1a(ctx):
    _grid(ctx, ["ryybgg", "rrbbg"], 70, 16)
    _dots(ctx, [(125, 112), (150, 52)])
    _finger(ctx, 152, 50, press=True)
    _cannon(ctx, 125, 100, "b")


def lesson_1b(ctx):
    ch.goal_pinata(ctx, "red", "hit", 80, 56, 34)
    ch.candy(ctx, "red", 160, 84, 11)
    _arrow(ctx, 118, 56, 145, 78)
    for x, y in ((185, 40), (205, 64), (192, 96)):
        star_path(ctx, x, y, 7, 3, 4)
        ctx.set_source_rgb(*WHITE)
        ctx.fill_preserve()
        outline(ctx, 0.8)


def lesson_2a(ctx):
    _grid(ctx, ["gbbyy", ".gyy"], 60, 20)
    _pinata(ctx, "y", 175, 100, 9.2)
    _arrow(ctx, 170, 92, 150, 52, tint(COLOURS["yellow"], 0.3))
    for x, y in ((145, 20), (155, 35)):
        _burst(ctx, x, y, 11, COLOURS["yellow"])


def lesson_2b(ctx):
    for i in range(3):
        _star(ctx, 150 + i * 30, 46 - (8 if i == 1 else 0), 13)
    for i in range(3):
        _pinata(ctx, "rgb"[i], 40 + i * 22, 80, 9)
    _arrow(ctx, 110, 80, 140, 64)


def lesson_3(ctx):
    _grid(ctx, ["bbrr", ".ggo"], 50, 20)
    _pinata(ctx, "r", 145, 100, 9.2)
    _arrow(ctx, 140, 92, 118, 40, tint(COLOURS["red"], 0.3))
    check_mark(ctx, 190, 40, 36)


def lesson_4(ctx):
    _cannon(ctx, 100, 70, "r", 0.8)
    _pinata(ctx, "g", 160, 94, 12)
    ctx.new_path()
    ctx.arc(130, 82, 30, math.pi * 1.15, math.pi * 1.85)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(3)
    ctx.stroke()
    _arrow(ctx, 150, 58, 156, 70)
    _finger(ctx, 165, 96, 0.9, press=True)


def lesson_5(ctx):
    _grid(ctx, ["yyg", ".bp", "pb", ".bb"], 80, 14)
    _pinata(ctx, "y", 60, 110, 9.2)
    _arrow(ctx, 64, 102, 112, 18, tint(COLOURS["yellow"], 0.3))
    _burst(ctx, 122, 14, 10, COLOURS["yellow"])
    for x in (150, 172):
        _arrow(ctx, x, 72, x, 112, WHITE, 2.5)


def lesson_6(ctx):
    ctx.rectangle(20, 8, 6, 114)
    ctx.rectangle(224, 8, 6, 114)
    ctx.set_source_rgb(*tint(SKY, 0.5))
    ctx.fill_preserve()
    outline(ctx, 1.0)
    _grid(ctx, ["gg.rr", ".g.r"], 60, 18)
    _dots(ctx, [(125, 112), (28, 62), (92, 26)])
    _cannon(ctx, 125, 100, "g")


def lesson_7(ctx):
    _grid(ctx, ["rbbgyy", "pgbbr", "yyrgg"], 70, 30)
    _finger(ctx, 200, 92, 1.0, press=True)
    _arrow(ctx, 40, 100, 40, 16, WHITE, 3.5)
    _arrow(ctx, 220, 60, 220, 14, WHITE, 3.5)


def lesson_12(ctx):
    ch.rainbow_pinata(ctx, "idle", 70, 50, 20)
    ctx.arc(70, 50, 26, 0, 2 * math.pi)
    ctx.set_source_rgb(*GOLD)
    ctx.set_line_width(3)
    ctx.stroke()
    _finger(ctx, 78, 60, press=True)
    _arrow(ctx, 105, 50, 160, 68)
    _cannon(ctx, 185, 66, "W", 0.7)


def lesson_13(ctx):
    _grid(ctx, ["bbNbb", ".bNb"], 60, 24)
    _pinata(ctx, "N", 175, 100, 10)
    _no(ctx, 120, 30, 13)


def lesson_15(ctx):
    _grid(ctx, ["rgbyp", "ybrgo", "gpoyb"], 70, 16)
    ch.conie_pinata(ctx, "aim", 122, 108, 12)
    for dx in (-10, 0, 10):
        ctx.move_to(122 + dx, 92)
        ctx.line_to(122 + dx * 0.4, 6)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(2.5)
    ctx.stroke()
    for y in (20, 38, 55):
        _burst(ctx, 122, y, 8, COLOURS["orange"])


def lesson_18(ctx):
    _grid(ctx, ["rgbyp", "ybrgo", "gpoyb"], 70, 16)
    for r, a in ((40, 0.35), (26, 0.6)):
        star_path(ctx, 120, 38, r, r * 0.6, 12)
        ctx.set_source_rgba(1.0, 0.6, 0.15, a)
        ctx.fill()
    ch.karlboom_pinata(ctx, "hit", 120, 38, 13)
    ch.karlboom_pinata(ctx, "aim", 190, 105, 11)


def lesson_25(ctx):
    _grid(ctx, ["bbRb", ".gRg"], 60, 24)
    _burst(ctx, 106, 24, 13, COLOURS["red"])
    _arrow(ctx, 120, 50, 170, 90)
    _cannon(ctx, 200, 80, "r", 0.65)
    text(ctx, "+1", 200, 30, 22, colour=WHITE, stroke=(0.0, 0.55, 0.6))


def lesson_31(ctx):
    _grid(ctx, ["ryDgbp", ".gybr"], 50, 28)
    _bolt(ctx, 40, 28, 210)
    _burst(ctx, 40, 28, 9)
    _burst(ctx, 210, 28, 9)
    _pinata(ctx, "D", 125, 104, 11)


LESSONS = {
    "tutorial1A.png": lesson_1a, "tutorial1B.png": lesson_1b, "tutorial2A.png": lesson_2a,
    "tutorial2B.png": lesson_2b, "tutorial3.png": lesson_3, "tutorial4.png": lesson_4, "tutorial5.png": lesson_5,
    "tutorial6.png": lesson_6,
}
LESSONS_LATER = {
    "tutorial7.png": lesson_7, "tutorial12.png": lesson_12, "tutorial13.png": lesson_13,
    "tutorial15.png": lesson_15, "tutorial18.png": lesson_18, "tutorial25.png": lesson_25,
    "tutorial31.png": lesson_31,
}


def aim_hint(ctx, w, h):
    """The quick-tap lesson on its small panel: a finger that has dragged up from the cannon to aim and lets go,
    the aim line it drew, and the words."""
    _cannon(ctx, 30, h * 0.62, "b", 0.45)
    _dots(ctx, [(30, h * 0.52), (58, h * 0.2)])
    _arrow(ctx, 50, h * 0.9, 64, h * 0.58, tint(GOLD, 0.2), 2.0)
    _finger(ctx, 62, h * 0.2, 0.7, press=True)
    text(ctx, "Drag to aim,", 86 + (w - 92) / 2, h * 0.36, 11.5)
    text(ctx, "let go to shoot", 86 + (w - 92) / 2, h * 0.66, 11.5)


def swap_hint(ctx, w, h):
    """The swap lesson on its small panel: the words, and a finger tapping the reserve pinata, which hops up into
    the cannon beside it."""
    text(ctx, "Tap to swap", 6 + (w - 54) / 2, h * 0.5, 11.5)
    _pinata(ctx, "y", w - 36, h * 0.44, 10)
    _arrow(ctx, w - 26, h * 0.3, w - 13, h * 0.17, tint(GOLD, 0.2), 2.0)
    _finger(ctx, w - 33, h * 0.52, 0.62, press=True)


def _scene(draw, scale):
    picture = Picture(*SIZE, scale)
    ctx = picture.ctx
    w, h = SIZE
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, tint(SKY, 0.1)), (1, tint(SKY, 0.6))]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    for k, c in enumerate(RAINBOW):
        ctx.arc(w * 0.85, h * 1.05, 70 - k * 6, math.pi, 2 * math.pi)
        ctx.set_source_rgba(*c, 0.12)
        ctx.set_line_width(6)
        ctx.stroke()
    draw(ctx)
    ctx.restore()
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    outline(ctx, 2.0, shade(SKY, 0.55))
    return picture


def build(scale, folder, _options):
    for name, lessons in (("tutorialPanels-1", LESSONS), ("tutorialPanels-2", LESSONS_LATER)):
        sheet = Sheet(name)
        for frame, draw in lessons.items():
            sheet.add(frame, _scene(draw, scale))
        sheet.write(folder)
