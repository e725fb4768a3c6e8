"""Standalone interface pictures: dialog and inner panels, tutorial panels (the aim and swap lessons drawn in),
the slide toggle, the tutorial arrow, the white spinner, the tablet side filler and the sky above the grid."""
import math
import os

import cairo

import decor
from group_interface import spinner
from group_tutorials import aim_hint, swap_hint
from raster import Picture, write_pvr_ccz
from style import (COLOURS, CREAM, GOLD, INK, PINK, RAINBOW, SKY, TEAL, WHITE, outline, rounded_rect, shade,
                   shape_path, tint, vertical_gradient)

DIALOG = (0.17, 0.70, 0.76)
INNER = (0.80, 0.93, 0.97)

PANELS = {
    "panelDialogLarge.pvr.ccz": ((320, 420), "dialog"),
    "panelDialogMedium.pvr.ccz": ((300, 320), "dialog"),
    "panelDialogSmall.pvr.ccz": ((280, 200), "dialog"),
    "panelDialogPromo.pvr.ccz": ((300, 240), "promo"),
    "panelInnerTall.pvr.ccz": ((250, 240), "inner"),
    "panelInnerMedium.pvr.ccz": ((250, 140), "inner"),
    "panelInnerShort.pvr.ccz": ((260, 56), "inner"),
    "panelRed.pvr.ccz": ((260, 110), "red"),
    "panelAimTutorial.pvr.ccz": ((200, 64), "aim"),
    "panelSwapTutorial.pvr.ccz": ((140, 64), "swap"),
    "panelTutorial.pvr.ccz": ((260, 100), "hint"),
    "panelTutorialSplit.pvr.ccz": ((300, 240), "split"),
}


def _confetti(ctx, w, h, colour, alpha, step=26):
    shapes = ("heart", "square", "star", "triangle", "circle", "diamond")
    k = 0
    for j in range(int(h / step) + 2):
        for i in range(int(w / step) + 2):
            x = i * step + (step / 2 if j % 2 else 0)
            shape_path(ctx, shapes[k % 6], x, j * step, step * 0.28)
            k += 1
    ctx.set_source_rgba(*colour, alpha)
    ctx.fill()


def dialog_panel(ctx, w, h, border, inside, pattern_alpha=0.12):
    """A thick rounded frame in `border` with a paper-coloured inside and a light confetti pattern."""
    radius = min(26, h * 0.3)
    rounded_rect(ctx, 2, 4, w - 4, h - 6, radius)
    ctx.set_source_rgba(*INK, 0.3)
    ctx.fill()
    rounded_rect(ctx, 2, 2, w - 4, h - 6, radius)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, tint(border, 0.3)), (1, shade(border, 0.2))]))
    ctx.fill_preserve()
    outline(ctx, 2.2)
    inset = min(10, h * 0.12)
    rounded_rect(ctx, 2 + inset, 2 + inset, w - 4 - 2 * inset, h - 6 - 2 * inset, radius - inset * 0.6)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, tint(inside, 0.4)), (1, inside)]))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    _confetti(ctx, w, h, shade(inside, 0.4), pattern_alpha)
    ctx.restore()
    outline(ctx, 1.6, shade(border, 0.45))
    rounded_rect(ctx, 2 + radius * 0.6, 4, w - 4 - radius * 1.2, inset * 0.45, inset * 0.2)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


def inner_panel(ctx, w, h):
    rounded_rect(ctx, 1.5, 1.5, w - 3, h - 3, min(14, h * 0.3))
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, (*shade(INNER, 0.12), 0.95)), (1, (*INNER, 0.95))]))
    ctx.fill_preserve()
    outline(ctx, 1.5, shade(DIALOG, 0.3))
    rounded_rect(ctx, 4, 4, w - 8, min(6, h * 0.12), 3)
    ctx.set_source_rgba(*INK, 0.08)
    ctx.fill()


def split_panel(ctx, w, h):
    """Picture above (sky), text band below (paper); the instructor stands over the lower left corner."""
    dialog_panel(ctx, w, h, DIALOG, CREAM, 0.08)
    band = h * 0.7
    rounded_rect(ctx, 14, 14, w - 28, band - 14, 14)
    ctx.set_source(vertical_gradient(ctx, 14, band, [(0, tint(SKY, 0.2)), (1, tint(SKY, 0.7))]))
    ctx.fill_preserve()
    outline(ctx, 1.4, shade(DIALOG, 0.4))
    for k in range(14):
        x = 24 + k * (w - 48) / 13
        ctx.arc(x, band + 8, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*RAINBOW[k % 6])
        ctx.fill()


def hint_panel(ctx, w, h):
    rounded_rect(ctx, 2, 2, w - 4, h - 4, h * 0.35)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, (1, 1, 1, 0.96)), (1, (*tint(SKY, 0.6), 0.96))]))
    ctx.fill_preserve()
    outline(ctx, 2.0, shade(DIALOG, 0.35))
    rounded_rect(ctx, 6, 5, w - 12, h * 0.22, h * 0.1)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


def draw_panel(ctx, w, h, kind):
    if kind == "dialog":
        dialog_panel(ctx, w, h, DIALOG, CREAM)
    elif kind == "promo":
        dialog_panel(ctx, w, h, (1.0, 0.5, 0.65), (1.0, 0.95, 0.8), 0.16)
    elif kind == "red":
        dialog_panel(ctx, w, h, COLOURS["red"], (1.0, 0.9, 0.55), 0.18)
    elif kind == "inner":
        inner_panel(ctx, w, h)
    elif kind == "hint":
        hint_panel(ctx, w, h)
    elif kind == "aim":
        hint_panel(ctx, w, h)
        aim_hint(ctx, w, h)
    elif kind == "swap":
        hint_panel(ctx, w, h)
        swap_hint(ctx, w, h)
    elif kind == "split":
        split_panel(ctx, w, h)


def toggle_background(ctx, w, h):
    rounded_rect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    g = cairo.LinearGradient(0, 0, w, 0)
    g.add_color_stop_rgb(0, 0.35, 0.8, 0.35)
    g.add_color_stop_rgb(0.5, 0.35, 0.8, 0.35)
    g.add_color_stop_rgb(0.5, 0.75, 0.75, 0.8)
    g.add_color_stop_rgb(1, 0.75, 0.75, 0.8)
    ctx.set_source(g)
    ctx.fill_preserve()
    outline(ctx, 1.6)
    ctx.move_to(w * 0.26, h * 0.34)
    ctx.line_to(w * 0.26, h * 0.66)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(2.4)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    ctx.arc(w * 0.74, h / 2, h * 0.16, 0, 2 * math.pi)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(2.4)
    ctx.stroke()


def toggle_slider(ctx, s):
    ctx.arc(s / 2, s / 2, s * 0.44, 0, 2 * math.pi)
    ctx.set_source(vertical_gradient(ctx, 0, s, [(0, WHITE), (1, (0.82, 0.84, 0.9))]))
    ctx.fill_preserve()
    outline(ctx, 1.6)
    ctx.arc(s / 2, s / 2, s * 0.26, 0, 2 * math.pi)
    ctx.set_source_rgba(*INK, 0.12)
    ctx.fill()


def tutorial_arrow(ctx, w, h):
    """Points right, towards the button it stands to the left of."""
    ctx.move_to(2, h * 0.32)
    ctx.line_to(w * 0.55, h * 0.32)
    ctx.line_to(w * 0.55, h * 0.06)
    ctx.line_to(w - 2, h * 0.5)
    ctx.line_to(w * 0.55, h * 0.94)
    ctx.line_to(w * 0.55, h * 0.68)
    ctx.line_to(2, h * 0.68)
    ctx.close_path()
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, tint(GOLD, 0.35)), (1, shade(COLOURS["orange"], 0.1))]))
    ctx.fill_preserve()
    outline(ctx, 1.8)


def side_filler(ctx, w, h):
    """A candy-striped column for the sides of wide screens; also shown mirrored on the right."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, tint(PINK, 0.3)), (1, shade(PINK, 0.2))]))
    ctx.fill()
    for k in range(-4, int(h / 16) + 4):
        ctx.move_to(0, k * 16)
        ctx.line_to(w, k * 16 + w * 0.6)
        ctx.line_to(w, k * 16 + w * 0.6 + 6)
        ctx.line_to(0, k * 16 + 6)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.3)
    ctx.fill()
    ctx.rectangle(w - 5, 0, 5, h)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, TEAL), (1, shade(TEAL, 0.3))]))
    ctx.fill()
    ctx.move_to(w - 5, 0)
    ctx.line_to(w - 5, h)
    outline(ctx, 1.2)


def sky(ctx, w, h):
    """The sky above row 0: deep at the top, light lower down, and fading out at the bottom, so that it melts
    into the level's background instead of meeting it at a hard edge."""
    ctx.push_group()
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, (0.3, 0.55, 0.95)), (1, tint(SKY, 0.45))]))
    ctx.fill()
    for x, y, s in ((40, 150, 16), (150, 120, 22), (270, 160, 18), (90, 60, 12), (230, 50, 14)):
        decor.cloud(ctx, x, y, s, 0.85)
    painted = ctx.pop_group()
    fade = cairo.LinearGradient(0, 0, 0, h)
    fade.add_color_stop_rgba(0, 0, 0, 0, 1)
    fade.add_color_stop_rgba(0.6, 0, 0, 0, 1)
    fade.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(painted)
    ctx.mask(fade)


def build(scale, folder, _options):
    items = {name: (size, lambda c, w, h, k=kind: draw_panel(c, w, h, k)) for name, (size, kind) in PANELS.items()}
    items["toggleBackground.pvr.ccz"] = ((80, 32), toggle_background)
    items["toggleSlider.pvr.ccz"] = ((34, 34), lambda c, w, h: toggle_slider(c, w))
    items["tutorialArrowLeft.pvr.ccz"] = ((36, 28), tutorial_arrow)
    items["iconSpinnerWhite.pvr.ccz"] = ((32, 32), lambda c, w, h: spinner(c, w, WHITE))
    items["iPadSideLeft.pvr.ccz"] = ((64, 568), side_filler)
    items["skyPlain.pvr.ccz"] = ((320, 200), sky)
    for name, ((w, h), draw) in items.items():
        picture = Picture(w, h, scale)
        draw(picture.ctx, w, h)
        write_pvr_ccz(os.path.join(folder, name), picture)
