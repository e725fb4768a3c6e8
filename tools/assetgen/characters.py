"""The pinata characters: faces for every state, the round colour pinatas, wrapped (trapped) ones, the special kinds,
goal pinatas holding a candy, and candies. Each draws in points around a centre and radius."""
import math

import cairo

from style import (COLOURS, INK, PINK, RAINBOW, SHAPES, WHITE, glossy_fill, inside_path, mark, outline, shade,
                   shape_path, shine, star_path, tint)

FACE_STATES = ("idle", "aim", "blink", "hit", "bump", "happy")
RAINBOW_STATES = FACE_STATES[:5]  # the rainbow pinata is never happy: the white fish's happy frame is its idle one


def _eye_open(ctx, x, y, r, look):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1.0, 1.25)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*WHITE)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(r * 0.28)
    ctx.stroke()
    px, py = x + look[0] * r * 0.35, y + look[1] * r * 0.45
    ctx.arc(px, py, r * 0.62, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    ctx.arc(px - r * 0.22, py - r * 0.28, r * 0.24, 0, 2 * math.pi)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def _eye_arc(ctx, x, y, r, up):
    """A closed eye: a smile-curve (happy) or a lid line (blink)."""
    ctx.new_path()
    if up:
        ctx.arc_negative(x, y + r * 0.5, r * 0.85, -0.15, -math.pi + 0.15)
    else:
        ctx.arc(x, y - r * 0.2, r * 0.85, 0.35, math.pi - 0.35)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(r * 0.42)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()


def _eye_squeeze(ctx, x, y, r, side):
    """A > or < eye of a pinata that has just been hit."""
    d = r * 0.8 * side
    ctx.new_path()
    ctx.move_to(x - d, y - r * 0.8)
    ctx.line_to(x + d, y)
    ctx.line_to(x - d, y + r * 0.8)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(r * 0.42)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def _mouth(ctx, cx, cy, r, kind):
    ctx.new_path()
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    if kind == "smile":
        ctx.arc(cx, cy - r * 0.1, r * 0.22, 0.35, math.pi - 0.35)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(r * 0.1)
        ctx.stroke()
    elif kind in ("grin", "open", "oh"):
        if kind == "grin":
            ctx.move_to(cx - r * 0.3, cy - r * 0.06)
            ctx.curve_to(cx - r * 0.2, cy + r * 0.36, cx + r * 0.2, cy + r * 0.36, cx + r * 0.3, cy - r * 0.06)
            ctx.close_path()
        elif kind == "open":
            ctx.save()
            ctx.translate(cx, cy + r * 0.06)
            ctx.scale(r * 0.2, r * 0.24)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
        else:
            ctx.arc(cx, cy + r * 0.04, r * 0.11, 0, 2 * math.pi)
        ctx.set_source_rgb(*shade(INK, 0.1))
        ctx.fill_preserve()
        ctx.save()
        ctx.clip()
        ctx.arc(cx, cy + r * 0.36, r * 0.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*PINK)
        ctx.fill()
        ctx.restore()
    elif kind == "wobble":
        ctx.move_to(cx - r * 0.26, cy + r * 0.05)
        for i in range(1, 5):
            ctx.line_to(cx - r * 0.26 + i * r * 0.13, cy + r * (0.05 if i % 2 == 0 else -0.07))
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(r * 0.09)
        ctx.stroke()
    elif kind == "flat":
        ctx.move_to(cx - r * 0.18, cy + r * 0.04)
        ctx.line_to(cx + r * 0.18, cy + r * 0.04)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(r * 0.1)
        ctx.stroke()


def _cheeks(ctx, cx, cy, r, alpha=0.45):
    for side in (-1, 1):
        ctx.save()
        ctx.translate(cx + side * r * 0.55, cy + r * 0.18)
        ctx.scale(r * 0.16, r * 0.1)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*PINK, alpha)
        ctx.fill()


def face(ctx, cx, cy, r, state, brows=None):
    """A face on a body of radius r centred at (cx, cy); `brows` 'angry' or 'worried' adds brows."""
    ex, ey, er = r * 0.33, cy - r * 0.08, r * 0.2
    if state == "idle":
        for s in (-1, 1):
            _eye_open(ctx, cx + s * ex, ey, er, (0.1, 0.1))
        _mouth(ctx, cx, cy + r * 0.3, r, "smile")
    elif state == "aim":
        for s in (-1, 1):
            _eye_open(ctx, cx + s * ex, ey, er, (0.0, -0.9))
        _mouth(ctx, cx, cy + r * 0.32, r, "oh")
        brows = brows or "keen"
    elif state == "blink":
        for s in (-1, 1):
            _eye_arc(ctx, cx + s * ex, ey, er, up=False)
        _mouth(ctx, cx, cy + r * 0.3, r, "smile")
    elif state == "hit":
        for s in (-1, 1):
            _eye_squeeze(ctx, cx + s * ex, ey, er, -s)
        _mouth(ctx, cx, cy + r * 0.32, r, "open")
    elif state == "bump":
        for s in (-1, 1):
            _eye_open(ctx, cx + s * ex, ey, er * 1.15, (s * -0.5, 0.0))
        _mouth(ctx, cx, cy + r * 0.34, r, "wobble")
        brows = brows or "worried"
    elif state == "happy":
        for s in (-1, 1):
            _eye_arc(ctx, cx + s * ex, ey, er, up=True)
        _mouth(ctx, cx, cy + r * 0.26, r, "grin")
    elif state == "sleepy":
        for s in (-1, 1):
            _eye_arc(ctx, cx + s * ex, ey + er * 0.2, er, up=False)
        _mouth(ctx, cx, cy + r * 0.32, r, "oh")
    elif state == "grumpy":
        for s in (-1, 1):
            _eye_open(ctx, cx + s * ex, ey, er, (0.0, 0.3))
        _mouth(ctx, cx, cy + r * 0.32, r, "flat")
        brows = brows or "angry"
    _cheeks(ctx, cx, cy, r, 0.55 if state == "happy" else 0.4)
    if brows:
        for s in (-1, 1):
            x = cx + s * ex
            y = ey - er * 1.7
            tilt = {"angry": 0.45, "keen": 0.2, "worried": -0.4}[brows] * er
            ctx.new_path()
            ctx.move_to(x - s * er * 0.8, y + tilt)
            ctx.line_to(x + s * er * 0.8, y - tilt)
            ctx.set_source_rgb(*INK)
            ctx.set_line_width(er * 0.4)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()


def _fringes(ctx, colour, cx, cy, r, bands=4):
    """The paper fringe bands of a pinata, inside the current body path."""
    with inside_path(ctx):
        for i in range(1, bands):
            y = cy - r + 2 * r * i / bands
            ctx.move_to(cx - r, y)
            teeth = 7
            for k in range(teeth):
                x0 = cx - r + 2 * r * k / teeth
                ctx.line_to(x0 + r / teeth, y + r * 0.09)
                ctx.line_to(x0 + 2 * r / teeth, y)
            ctx.set_source_rgba(*shade(colour, 0.35), 0.55)
            ctx.set_line_width(r * 0.07)
            ctx.stroke()


def body(ctx, colour, cx, cy, r, squash=1.0, fringes=True):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0 / squash, squash)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()
    glossy_fill(ctx, colour, cx, cy, r)
    if fringes:
        _fringes(ctx, colour, cx, cy, r)
    outline(ctx, r * 0.11)
    shine(ctx, cx, cy, r)


def crest(ctx, colour, cx, top, r):
    """The paper bow a pinata hangs by, tied on the body's top at `top`."""
    for side in (-1, 1):
        ctx.move_to(cx, top)
        ctx.curve_to(cx + side * r * 0.2, top - r * 0.34, cx + side * r * 0.42, top - r * 0.2, cx + side * r * 0.36,
                     top - r * 0.04)
        ctx.curve_to(cx + side * r * 0.3, top + r * 0.08, cx + side * r * 0.12, top + r * 0.04, cx, top)
        ctx.close_path()
        ctx.set_source_rgb(*tint(colour, 0.35))
        ctx.fill_preserve()
        outline(ctx, r * 0.08)
    ctx.arc(cx, top - r * 0.04, r * 0.08, 0, 2 * math.pi)
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    outline(ctx, r * 0.06)


def body_mark(ctx, shape, cx, cy, r, squash=1.0):
    """The colour's shape, big on the forehead above the face: the cue that needs no colour vision. Its rim stays
    a point wide on small bodies, so it reads at the phone's size."""
    mark(ctx, shape, cx, cy - r * 0.45 * squash, r * 0.94, r * 0.8, line=max(r * 0.09, 1.0), squash=squash)


def pinata_face(ctx, cx, cy, r, state, squash=1.0):
    """The face of a marked pinata: smaller and lower than the body, leaving the forehead to the mark."""
    face(ctx, cx, cy + r * 0.36 * squash, r * 0.72, state)


def colour_pinata(ctx, colour_name, state, cx, cy, r):
    colour = COLOURS[colour_name]
    squash = {"hit": 0.9, "bump": 0.94}.get(state, 1.0)
    crest(ctx, colour, cx, cy - r * squash, r)
    body(ctx, colour, cx, cy, r, squash)
    body_mark(ctx, SHAPES[colour_name], cx, cy, r, squash)
    pinata_face(ctx, cx, cy, r, state, squash)


def _wrapper_twist(ctx, colour, x, cy, r, side):
    """One twisted end of a wrapper, from the body's side at x outwards; r sets its size."""
    ctx.new_path()
    ctx.move_to(x, cy)
    ctx.line_to(x + side * r * 0.55, cy - r * 0.62)
    ctx.curve_to(x + side * r * 0.7, cy - r * 0.2, x + side * r * 0.7, cy + r * 0.2, x + side * r * 0.55,
                 cy + r * 0.62)
    ctx.close_path()
    ctx.set_source_rgb(*tint(colour, 0.35))
    ctx.fill_preserve()
    outline(ctx, max(r * 0.09, 0.8))
    for k in (-0.3, 0.0, 0.3):
        ctx.move_to(x + side * r * 0.08, cy + k * r * 0.2)
        ctx.line_to(x + side * r * 0.55, cy + k * r * 1.5)
    ctx.set_source_rgba(*shade(colour, 0.3), 0.7)
    ctx.set_line_width(r * 0.05)
    ctx.stroke()


def trapped_pinata(ctx, colour_name, cx, cy, r):
    """A pinata wrapped like a candy: twisted ends, striped cellophane, its shape on the wrapper."""
    colour = COLOURS[colour_name]
    rr = r * 0.84
    for side in (-1, 1):
        _wrapper_twist(ctx, colour, cx + side * rr * 0.85, cy, r * 0.66, side)
    body(ctx, colour, cx, cy, rr, fringes=False)
    pinata_face(ctx, cx, cy, rr, "sleepy")
    ctx.save()
    ctx.arc(cx, cy, rr, 0, 2 * math.pi)
    ctx.clip()
    ctx.new_path()
    for k in range(-4, 5):
        ctx.move_to(cx + k * rr * 0.5 - rr, cy - rr)
        ctx.line_to(cx + k * rr * 0.5 + rr, cy + rr)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.set_line_width(rr * 0.16)
    ctx.stroke()
    ctx.restore()
    ctx.arc(cx, cy, rr * 1.04, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.fill()
    ctx.arc(cx, cy, rr, 0, 2 * math.pi)
    outline(ctx, rr * 0.11)
    shine(ctx, cx, cy, rr, 0.9)
    body_mark(ctx, SHAPES[colour_name], cx, cy, rr)


PEARL = (0.97, 0.97, 1.0)


def rainbow_body(ctx, cx, cy, r, squash=1.0):
    """The white fish's body (and the rainbow shot's): pearl white with pale rainbow bands, the lightest body of all
    so it stands apart from every colour in grey too."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0 / squash, squash)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()
    with inside_path(ctx):
        ctx.set_source_rgb(*PEARL)
        ctx.paint()
        band = 2 * r / len(RAINBOW)
        for i, c in enumerate(RAINBOW):
            ctx.rectangle(cx - r * 1.2, cy - r + (i + 0.3) * band, r * 2.4, band * 0.4)
            ctx.set_source_rgb(*tint(c, 0.55))
            ctx.fill()
        g = cairo.RadialGradient(cx - r * 0.35, cy - r * 0.45, r * 0.1, cx, cy, r * 1.05)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.45)
        g.add_color_stop_rgba(0.6, 1, 1, 1, 0.0)
        g.add_color_stop_rgba(1, 0.2, 0.2, 0.4, 0.08)
        ctx.set_source(g)
        ctx.paint()
    outline(ctx, r * 0.11)
    shine(ctx, cx, cy, r)


def rainbow_pinata(ctx, state, cx, cy, r):
    squash = {"hit": 0.9, "bump": 0.94}.get(state, 1.0)
    crest(ctx, WHITE, cx, cy - r * squash, r)
    rainbow_body(ctx, cx, cy, r, squash)
    body_mark(ctx, SHAPES["white"], cx, cy, r, squash)
    pinata_face(ctx, cx, cy, r, state, squash)


DOUBLE = (0.75, 0.2, 0.4)


def _bolt(ctx, x, y, s):
    ctx.move_to(x + s * 0.15, y - s)
    ctx.line_to(x - s * 0.45, y + s * 0.1)
    ctx.line_to(x - s * 0.02, y + s * 0.1)
    ctx.line_to(x - s * 0.18, y + s)
    ctx.line_to(x + s * 0.45, y - s * 0.15)
    ctx.line_to(x + s * 0.05, y - s * 0.15)
    ctx.close_path()
    ctx.set_source_rgb(1.0, 0.92, 0.3)
    ctx.fill_preserve()
    outline(ctx, s * 0.16)


def double_pinata(ctx, state, cx, cy, r, swim=0.0, phase=0.0):
    """Two pinatas fused into one with a lightning bolt; `swim` -1/+1 leans it left or right."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(swim * 0.18 + 0.06 * math.sin(phase))
    if swim:
        for k in range(3):
            y = (k - 1) * r * 0.45
            ctx.move_to(-swim * r * 1.02, y)
            ctx.line_to(-swim * r * (1.35 + 0.1 * math.sin(phase + k)), y)
        ctx.set_source_rgba(*INK, 0.6)
        ctx.set_line_width(r * 0.09)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    for side in (-1, 1):
        sx = side * r * 0.42
        ctx.arc(sx, r * 0.06, r * 0.62, 0, 2 * math.pi)
        glossy_fill(ctx, DOUBLE, sx, 0, r * 0.62)
        outline(ctx, r * 0.1)
    shine(ctx, -r * 0.42, 0, r * 0.62)
    shine(ctx, r * 0.42, 0, r * 0.62)
    st = "blink" if state == "blink" else "idle"
    for side in (-1, 1):
        face(ctx, side * r * 0.42 + swim * r * 0.08, r * 0.12, r * 0.6, st)
    _bolt(ctx, 0, -r * 0.72, r * 0.34)
    ctx.restore()


NOPOP = (0.56, 0.58, 0.62)


def nopop_pinata(ctx, state, cx, cy, r):
    """A grey, riveted pinata with a steel band: it never pops."""
    squash = {"hit": 0.93, "bump": 0.96}.get(state, 1.0)
    body(ctx, NOPOP, cx, cy, r, squash, fringes=False)
    ctx.save()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.clip()
    ctx.rectangle(cx - r, cy - r * 0.68, 2 * r, r * 0.3)
    ctx.set_source_rgb(*shade(NOPOP, 0.3))
    ctx.fill()
    ctx.restore()
    for k in range(-2, 3):
        ctx.arc(cx + k * r * 0.38, cy - r * 0.53, r * 0.07, 0, 2 * math.pi)
        ctx.set_source_rgb(*tint(NOPOP, 0.6))
        ctx.fill()
    face(ctx, cx, cy + r * 0.2, r * 0.92, {"idle": "grumpy", "hit": "hit", "bump": "bump"}[state], brows="angry")


CONIE = (0.98, 0.55, 0.75)


def conie_pinata(ctx, state, cx, cy, r):
    """Conie: a striped party-hat cone with a pompom; it slashes through the grid."""
    tip, base = cy - r * 1.05, cy + r * 0.85
    ctx.move_to(cx, tip)
    ctx.curve_to(cx + r * 0.3, cy - r * 0.2, cx + r * 0.9, base - r * 0.3, cx + r * 0.92, base - r * 0.1)
    ctx.curve_to(cx + r * 0.6, base + r * 0.12, cx - r * 0.6, base + r * 0.12, cx - r * 0.92, base - r * 0.1)
    ctx.curve_to(cx - r * 0.9, base - r * 0.3, cx - r * 0.3, cy - r * 0.2, cx, tip)
    ctx.close_path()
    glossy_fill(ctx, CONIE, cx, cy, r)
    with inside_path(ctx):
        for k in range(-3, 4):
            ctx.move_to(cx + k * r * 0.55 - r, cy + r)
            ctx.line_to(cx + k * r * 0.55 + r * 0.3, cy - r * 1.2)
            ctx.line_to(cx + k * r * 0.55 + r * 0.55, cy - r * 1.2)
            ctx.line_to(cx + k * r * 0.55 - r * 0.75, cy + r)
            ctx.close_path()
        ctx.set_source_rgba(1.0, 0.96, 0.7, 0.85)
        ctx.fill()
    outline(ctx, r * 0.11)
    ctx.arc(cx, tip, r * 0.2, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.9, 0.25)
    ctx.fill_preserve()
    outline(ctx, r * 0.08)
    face(ctx, cx, cy + r * 0.32, r * 0.78, state, brows="angry" if state == "aim" else None)


BOOM = (0.18, 0.2, 0.32)


def karlboom_pinata(ctx, state, cx, cy, r):
    """Karl Boom: a round bomb with a lit fuse and a cheeky grin."""
    squash = 0.9 if state == "hit" else 1.0
    ctx.save()
    ctx.translate(cx + r * 0.45, cy - r * 0.8)
    ctx.rectangle(-r * 0.22, -r * 0.18, r * 0.44, r * 0.36)
    ctx.restore()
    ctx.set_source_rgb(*tint(BOOM, 0.3))
    ctx.fill_preserve()
    outline(ctx, r * 0.08)
    ctx.move_to(cx + r * 0.52, cy - r * 0.95)
    ctx.curve_to(cx + r * 0.7, cy - r * 1.25, cx + r * 0.95, cy - r * 1.0, cx + r * 0.88, cy - r * 1.18)
    ctx.set_source_rgb(0.55, 0.4, 0.25)
    ctx.set_line_width(r * 0.1)
    ctx.stroke()
    star_path(ctx, cx + r * 0.88, cy - r * 1.18, r * 0.3, r * 0.13, 6)
    ctx.set_source_rgb(1.0, 0.75, 0.1)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.95, 0.3, 0.1)
    ctx.set_line_width(r * 0.05)
    ctx.stroke()
    body(ctx, BOOM, cx, cy + r * 0.05, r * 0.92, squash, fringes=False)
    ctx.save()
    ctx.translate(cx, cy + r * 0.05)
    ctx.new_path()
    ctx.arc(0, 0, r * 0.92 * 0.78, math.pi * 0.15, math.pi * 0.85)
    ctx.set_source_rgba(1.0, 0.8, 0.15, 0.8)
    ctx.set_line_width(r * 0.1)
    ctx.stroke()
    ctx.restore()
    face(ctx, cx, cy + r * 0.12, r * 0.92, state, brows="angry" if state in ("idle", "aim") else None)


def goal_pinata(ctx, colour_name, state, cx, cy, r):
    """A big pinata patterned with its colour's shape and wearing it large on its forehead, hugging a candy."""
    colour = COLOURS[colour_name]
    shape = SHAPES[colour_name]
    squash = 0.92 if state == "hit" else 1.0
    crest(ctx, colour, cx, cy - r * squash, r * 0.6)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0 / squash, squash)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()
    glossy_fill(ctx, colour, cx, cy, r)
    with inside_path(ctx):
        step = r * 0.42
        for row in range(-3, 4):
            for col in range(-3, 4):
                x = cx + col * step + (step / 2 if row % 2 else 0)
                y = cy + row * step * 0.9
                shape_path(ctx, shape, x, y, r * 0.2)
        ctx.set_source_rgba(*tint(colour, 0.55), 0.4)
        ctx.fill()
    _fringes(ctx, colour, cx, cy, r, bands=6)
    outline(ctx, r * 0.06)
    shine(ctx, cx, cy, r, 0.6)
    mark(ctx, shape, cx, cy - r * 0.5 * squash, r * 0.92, r * 0.76, line=r * 0.07, squash=squash)
    face(ctx, cx, cy + r * 0.13 * squash, r * 0.6, "hit" if state == "hit" else "idle")
    candy(ctx, colour_name, cx, cy + r * 0.69, r * 0.27)
    for side in (-1, 1):
        ctx.arc(cx + side * r * 0.23, cy + r * 0.72, r * 0.1, 0, 2 * math.pi)
        ctx.set_source_rgb(*tint(colour, 0.2))
        ctx.fill_preserve()
        outline(ctx, r * 0.045)


def candy(ctx, colour_name, cx, cy, r):
    """A wrapped sweet: striped ball of the colour, twists each side, its shape big in the middle."""
    colour = COLOURS[colour_name]
    for side in (-1, 1):
        x, t = cx + side * r * 0.8, r * 0.84
        ctx.move_to(x, cy)
        ctx.line_to(x + side * t * 0.75, cy - t * 0.6)
        ctx.curve_to(x + side * t * 0.9, cy - t * 0.2, x + side * t * 0.9, cy + t * 0.2, x + side * t * 0.75,
                     cy + t * 0.6)
        ctx.close_path()
        ctx.set_source_rgb(*tint(colour, 0.5))
        ctx.fill_preserve()
        outline(ctx, max(r * 0.1, 0.8))
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    glossy_fill(ctx, colour, cx, cy, r)
    with inside_path(ctx):
        for k in range(-3, 4):
            ctx.move_to(cx + k * r * 0.55 - r, cy + r)
            ctx.line_to(cx + k * r * 0.55 + r, cy - r)
        ctx.set_source_rgba(*tint(colour, 0.6), 0.55)
        ctx.set_line_width(r * 0.18)
        ctx.stroke()
    line = max(r * 0.12, 1.0)
    outline(ctx, line)
    shine(ctx, cx, cy, r, 0.8)
    mark(ctx, SHAPES[colour_name], cx, cy + r * 0.04, r * 1.12, r * 1.04, line=line)
