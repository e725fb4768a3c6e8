"""Level backgrounds per art region (JPEG, one size for all four) and the splash of the loading screen."""
import math
import os
import random

import characters as ch
import decor
from raster import Picture, write_jpeg, write_pvr_ccz
from style import COLOURS, COLOUR_NAMES, INK, PINK, WHITE, rounded_rect, shade, text, tint, vertical_gradient

BACKGROUND = (384, 576)
SPLASH = (384, 568)
REGIONS = ("Candy", "Divizes", "Chocolate", "Baseball")


def _sky(ctx, w, h, top, bottom, rng=None):
    """A gradient sky; with `rng`, soft out-of-focus party lights drift over it."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, top), (1, bottom)]))
    ctx.fill()
    if rng is None:
        return
    for _ in range(26):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.75), rng.uniform(6, 26)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, rng.uniform(0.06, 0.16))
        ctx.fill()
    for _ in range(18):
        decor.twinkle(ctx, rng.uniform(0, w), rng.uniform(0, h * 0.6), rng.uniform(2, 4.5), WHITE)


def _haze(ctx, w, h):
    """Softens the upper part where the pinatas hang, so they stand out."""
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vertical_gradient(ctx, 0, h, [(0, (1, 1, 1, 0.0)), (0.2, (1, 1, 1, 0.22)), (0.7, (1, 1, 1, 0.12)),
                                                  (1, (1, 1, 1, 0.0))]))
    ctx.fill()


def candy_land(ctx, w, h, rng):
    _sky(ctx, w, h, (0.98, 0.72, 0.86), (1.0, 0.93, 0.88), rng)
    for _ in range(7):
        decor.cloud(ctx, rng.uniform(0, w), rng.uniform(30, h * 0.5), rng.uniform(14, 26), 0.7)
    decor.hill(ctx, -10, w + 10, h, h * 0.68, (0.75, 0.93, 0.78), 2, 0.5)
    decor.hill(ctx, -10, w + 10, h, h * 0.76, (1.0, 0.75, 0.85), 3, 2.0)
    for x, y, s, c in ((40, h * 0.74, 22, 0), (330, h * 0.72, 26, 4), (250, h * 0.82, 16, 2)):
        decor.lollipop(ctx, x, y, s, decor.CANDY_COLOURS[c])
    decor.candy_cane(ctx, 110, h * 0.8, 34)
    for i in range(6):
        decor.gumdrop(ctx, 20 + i * 70 + rng.uniform(-8, 8), h * 0.93 + rng.uniform(-6, 6), 20,
                      decor.CANDY_COLOURS[i % 6])
    decor.hill(ctx, -10, w + 10, h, h * 0.9, (0.98, 0.88, 0.72), 4, 1.0)


def fiesta(ctx, w, h, rng):
    _sky(ctx, w, h, (0.36, 0.7, 0.98), (0.85, 0.96, 1.0), rng)
    decor.sun(ctx, w * 0.8, h * 0.16, 30)
    for _ in range(5):
        decor.cloud(ctx, rng.uniform(0, w), rng.uniform(40, h * 0.45), rng.uniform(14, 24), 0.85)
    decor.hill(ctx, -10, w + 10, h, h * 0.7, (0.45, 0.8, 0.45), 2, 1.0)
    decor.bunting(ctx, -10, h * 0.62, w + 10, h * 0.6, 12, 0.06)
    for i, x in enumerate((50, 150, 260, 350)):
        decor.pinata_tree(ctx, x, h * 0.84 + (i % 2) * 8, 40, COLOURS[COLOUR_NAMES[i]])
    decor.hill(ctx, -10, w + 10, h, h * 0.88, (0.35, 0.7, 0.38), 3, 0.3)


def chocolate(ctx, w, h, rng):
    _sky(ctx, w, h, (1.0, 0.74, 0.5), (1.0, 0.92, 0.78), rng)
    for _ in range(5):
        decor.cloud(ctx, rng.uniform(0, w), rng.uniform(40, h * 0.45), rng.uniform(14, 24), 0.7)
    decor.hill(ctx, -10, w + 10, h, h * 0.64, (0.62, 0.4, 0.26), 2, 0.2)
    decor.hill(ctx, -10, w + 10, h, h * 0.74, (0.5, 0.3, 0.18), 3, 1.3)
    for x, y, a in ((60, h * 0.84, -0.3), (300, h * 0.82, 0.25)):
        decor.chocolate_bar(ctx, x, y, 42, a)
    for i, x in enumerate((150, 210)):
        decor.cupcake(ctx, x, h * 0.86, 30, decor.CANDY_COLOURS[i + 3])
    decor.hill(ctx, -10, w + 10, h, h * 0.92, (0.4, 0.22, 0.12), 4, 0.7)


def stadium(ctx, w, h, rng):
    _sky(ctx, w, h, (0.3, 0.6, 0.95), (0.8, 0.93, 1.0), rng)
    for _ in range(5):
        decor.cloud(ctx, rng.uniform(0, w), rng.uniform(40, h * 0.4), rng.uniform(14, 24), 0.85)
    ctx.rectangle(0, h * 0.58, w, h * 0.12)
    ctx.set_source(vertical_gradient(ctx, h * 0.58, h * 0.7, [(0, (0.5, 0.5, 0.65)), (1, (0.35, 0.35, 0.5))]))
    ctx.fill()
    for row in range(3):
        for i in range(26):
            ctx.arc(i * 15 + (7 if row % 2 else 0), h * 0.6 + row * 10, 3.2, 0, 2 * math.pi)
            ctx.set_source_rgb(*tint(decor.CANDY_COLOURS[(i + row) % 6], 0.3))
            ctx.fill()
    ctx.rectangle(0, h * 0.7, w, h * 0.3)
    ctx.set_source_rgb(0.36, 0.7, 0.32)
    ctx.fill()
    for k in range(8):
        ctx.rectangle(k * 52, h * 0.7, 26, h * 0.3)
    ctx.set_source_rgba(1, 1, 1, 0.08)
    ctx.fill()
    decor.base_diamond(ctx, w / 2, h * 0.9, 70)
    decor.baseball(ctx, 60, h * 0.8, 24)
    decor.baseball(ctx, 320, h * 0.86, 20)


PAINTERS = {"Candy": candy_land, "Divizes": fiesta, "Chocolate": chocolate, "Baseball": stadium}


def background(picture, region):
    ctx, w, h = picture.ctx, picture.width, picture.height
    PAINTERS[region](ctx, w, h, random.Random(f"background-{region}"))
    _haze(ctx, w, h)


def splash(picture):
    """The loading picture: the title over a candy sky, with the whole cast."""
    ctx, w, h = picture.ctx, picture.width, picture.height
    rng = random.Random("splash")
    _sky(ctx, w, h, (0.42, 0.76, 1.0), (1.0, 0.84, 0.92))
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(w / 2, h * 0.36)
        ctx.arc(w / 2, h * 0.36, h, a, a + math.pi / 16)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.14)
    ctx.fill()
    for _ in range(6):
        decor.cloud(ctx, rng.uniform(0, w), rng.uniform(h * 0.05, h * 0.6), rng.uniform(16, 28), 0.8)
    decor.hill(ctx, -10, w + 10, h, h * 0.74, (0.75, 0.93, 0.78), 2, 0.5)
    decor.hill(ctx, -10, w + 10, h, h * 0.82, (1.0, 0.75, 0.85), 3, 2.0)
    for i, name in enumerate(COLOUR_NAMES):
        x = w * (0.12 + i * 0.152)
        y = h * 0.82 - (14 if i % 2 else 0)
        ch.colour_pinata(ctx, name, "happy" if i % 2 else "idle", x, y, 22)
    ch.goal_pinata(ctx, "blue", "idle", w / 2, h * 0.6, 52)
    ch.conie_pinata(ctx, "idle", w * 0.14, h * 0.6, 24)
    ch.karlboom_pinata(ctx, "idle", w * 0.86, h * 0.6, 24)
    ch.rainbow_pinata(ctx, "happy", w * 0.78, h * 0.46, 16)
    ch.double_pinata(ctx, "idle", w * 0.22, h * 0.46, 18)
    ctx.save()
    ctx.translate(w / 2, h * 0.27)
    ctx.rotate(-0.06)
    rounded_rect(ctx, -150, -44, 300, 88, 30)
    ctx.set_source_rgba(*INK, 0.25)
    ctx.fill()
    text(ctx, "Zambora", 0, -6, 62, colour=(1.0, 0.86, 0.2), stroke=INK, stroke_width=12)
    text(ctx, "Zambora", 0, -6, 62, colour=(1.0, 0.86, 0.2), stroke=COLOURS["red"], stroke_width=6)
    text(ctx, "pop the party!", 0, 40, 18, colour=WHITE, stroke=shade(PINK, 0.3), stroke_width=5)
    ctx.restore()


def build(scale, folder, options):
    for region in REGIONS:
        picture = Picture(*BACKGROUND, scale)
        background(picture, region)
        write_jpeg(os.path.join(folder, f"background{region}.jpg"), picture, options.jpeg_tool)
    picture = Picture(*SPLASH, scale)
    splash(picture)
    write_pvr_ccz(os.path.join(folder, "Divize_Launch1536x2272.pvr.ccz"), picture)
