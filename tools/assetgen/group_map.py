"""The level map: 15 bands ("backgroundMap00.jpg" .. "backgroundMap14.jpg", band 1 at the bottom) cut from one tall
painting, so each band's top edge continues into the next band's bottom edge. A winding road runs through the
places where the map puts the level buttons; the land changes with the art regions of the levels."""
import math
import os
import random

import cairo

import decor
from raster import Picture, write_jpeg
from style import COLOURS, COLOUR_NAMES, INK, RAINBOW, mix

BAND = (384, 576)
BANDS = 15
# Button centres as (x offset from the middle in widths, height in half band heights), in button order.
FULL_BAND = [(0.352, 0.198), (0.302, 0.568), (0.188, 0.784), (0.055, 0.685), (-0.055, 0.441), (-0.188, 0.342),
             (-0.313, 0.559), (-0.352, 0.937), (-0.341, 1.315), (-0.263, 1.658), (-0.12, 1.748), (0.008, 1.595),
             (0.128, 1.351), (0.258, 1.477), (0.339, 1.802)]
FIRST_BAND = [(0.0, 1.595), (0.122, 1.351), (0.258, 1.477), (0.339, 1.802)]
# Ground colour by band index: candy meadow (levels 1-49), fiesta green (50-94), chocolate (95-139),
# ballpark (140-184), then the clouds of levels still to come.
REGION_OF_BAND = [0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4]
GROUND = [(1.0, 0.84, 0.9), (0.62, 0.86, 0.5), (0.72, 0.5, 0.34), (0.4, 0.74, 0.36), (0.72, 0.86, 1.0)]
PATCH = [(1.0, 0.93, 0.96), (0.74, 0.92, 0.6), (0.58, 0.38, 0.24), (0.5, 0.82, 0.42), (1.0, 1.0, 1.0)]


def button_points(w, h):
    """Every level button centre in map coordinates (y grows downwards from the top of band 14)."""
    points = []
    for band in range(1, BANDS):
        for x, y in (FIRST_BAND if band == 1 else FULL_BAND):
            y_up = band * h + h * y / 2
            points.append((w * (0.5 + x), BANDS * h - y_up))
    return points


def _region_colour(table, y_up, h):
    """Blends the table's colours over a third of a band round each band edge, so no edge shows a seam."""
    position = y_up / h - 0.5
    i = max(0, min(BANDS - 1, int(math.floor(position))))
    j = min(BANDS - 1, i + 1)
    t = max(0.0, min(1.0, (position - i - 0.33) / 0.34))
    t = t * t * (3 - 2 * t)
    return mix(table[REGION_OF_BAND[i]], table[REGION_OF_BAND[j]], t)


def _ground(ctx, w, h, top, bottom):
    g = cairo.LinearGradient(0, top, 0, bottom)
    steps = 24
    for k in range(steps + 1):
        y = top + (bottom - top) * k / steps
        g.add_color_stop_rgb(k / steps, *_region_colour(GROUND, BANDS * h - y, h))
    ctx.rectangle(0, top, w, bottom - top)
    ctx.set_source(g)
    ctx.fill()


def _smooth_path(ctx, points):
    ctx.move_to(*points[0])
    for i in range(len(points) - 1):
        p0 = points[max(0, i - 1)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(len(points) - 1, i + 2)]
        ctx.curve_to(p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                     p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1])


def _road(ctx, points):
    for width, colour in ((17, (*INK, 0.9)), (14, (1.0, 0.97, 0.9, 1.0))):
        ctx.new_path()
        _smooth_path(ctx, points)
        ctx.set_source_rgba(*colour)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke()
    ctx.new_path()
    _smooth_path(ctx, points)
    ctx.set_source_rgba(*COLOURS["red"], 0.55)
    ctx.set_line_width(3)
    ctx.set_dash([7, 7])
    ctx.stroke()
    ctx.set_dash([])
    for x, y in points:
        ctx.save()
        ctx.translate(x, y + 5)
        ctx.scale(1.0, 0.45)
        ctx.arc(0, 0, 23, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(*INK, 0.18)
        ctx.fill()


def _scatter(w, h, points, rng):
    """Decorations placed once over the whole map, away from the road; each is (y, kind, x, size, extra)."""
    items = []
    samples = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        for k in range(8):
            samples.append((x0 + (x1 - x0) * k / 8, y0 + (y1 - y0) * k / 8))
    total = BANDS * h
    attempts = 0
    while len(items) < 22 * BANDS and attempts < 8000:
        attempts += 1
        x, y = rng.uniform(10, w - 10), rng.uniform(0, total)
        size = rng.uniform(20, 36)
        if any((x - sx) ** 2 + (y - sy) ** 2 < (size + 26) ** 2 for sx, sy in samples):
            continue
        if any((x - ix) ** 2 + (y - iy) ** 2 < (size + isz) ** 2 for iy, _, ix, isz, _ in items):
            continue
        band = min(BANDS - 1, int((total - y) / h))
        region = REGION_OF_BAND[band]
        kinds = [["lollipop", "gumdrop", "cane"], ["tree", "tree", "gumdrop"], ["bar", "cupcake", "gumdrop"],
                 ["ball", "tree", "ball"], ["cloud", "cloud", "twinkle"]][region]
        items.append((y, rng.choice(kinds), x, size, rng.randrange(6)))
    return sorted(items)


def _patches(w, h, rng):
    return [(rng.uniform(0, BANDS * h), rng.uniform(0, w), rng.uniform(30, 80)) for _ in range(10 * BANDS)]


def _sprinkles(w, h, rng):
    """Small marks over the ground: sprinkles, grass, chips or stars, by the land they fall on."""
    return [(rng.uniform(0, BANDS * h), rng.uniform(0, w), rng.uniform(0, math.pi), rng.randrange(6))
            for _ in range(70 * BANDS)]


def _draw_sprinkle(ctx, region, x, y, angle, colour):
    if region == 0:
        ctx.move_to(x - 2.5 * math.cos(angle), y - 2.5 * math.sin(angle))
        ctx.line_to(x + 2.5 * math.cos(angle), y + 2.5 * math.sin(angle))
        ctx.set_source_rgba(*RAINBOW[colour], 0.55)
        ctx.set_line_width(1.6)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
    elif region in (1, 3):
        for dx in (-1.6, 0, 1.6):
            ctx.move_to(x + dx, y)
            ctx.line_to(x + dx * 1.6, y - 3.5 - abs(dx))
        ctx.set_source_rgba(0.15, 0.45, 0.2, 0.35)
        ctx.set_line_width(0.9)
        ctx.stroke()
    elif region == 2:
        ctx.arc(x, y, 1.7, 0, 2 * math.pi)
        ctx.set_source_rgba(0.3, 0.16, 0.08, 0.5)
        ctx.fill()
    else:
        decor.twinkle(ctx, x, y, 2.5, (1.0, 1.0, 0.8))


def _draw_item(ctx, kind, x, y, s, extra):
    colour = decor.CANDY_COLOURS[extra]
    if kind == "lollipop":
        decor.lollipop(ctx, x, y - s * 0.6, s * 0.8, colour)
    elif kind == "gumdrop":
        decor.gumdrop(ctx, x, y, s * 0.8, colour)
    elif kind == "cane":
        decor.candy_cane(ctx, x, y - s * 0.6, s * 1.1)
    elif kind == "tree":
        decor.pinata_tree(ctx, x, y, s * 1.3, COLOURS[COLOUR_NAMES[extra]])
    elif kind == "bar":
        decor.chocolate_bar(ctx, x, y, s * 1.1, (extra - 2.5) * 0.2)
    elif kind == "cupcake":
        decor.cupcake(ctx, x, y, s, colour)
    elif kind == "ball":
        decor.baseball(ctx, x, y, s * 0.9)
    elif kind == "cloud":
        decor.cloud(ctx, x, y, s * 0.9, 0.95)
    elif kind == "twinkle":
        decor.twinkle(ctx, x, y, s * 0.4)


def paint_band(picture, index, points, items, patches, sprinkles):
    ctx, w, h = picture.ctx, picture.width, picture.height
    top = (BANDS - 1 - index) * h
    ctx.translate(0, -top)
    margin = 80
    _ground(ctx, w, h, top - 1, top + h + 1)
    for y, x, r in patches:
        if top - r < y < top + h + r:
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(1.0, 0.6)
            ctx.arc(0, 0, r, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgba(*_region_colour(PATCH, BANDS * h - y, h), 0.45)
            ctx.fill()
    for y, x, angle, colour in sprinkles:
        if top - 6 < y < top + h + 6:
            band = min(BANDS - 1, max(0, int((BANDS * h - y) / h)))
            _draw_sprinkle(ctx, REGION_OF_BAND[band], x, y, angle, colour)
    if 11 <= index <= 13:
        decor.base_diamond(ctx, w * 0.5, top + h * 0.5, 60)
    _road(ctx, points)
    for y, kind, x, s, extra in items:
        if top - margin < y < top + h + margin:
            _draw_item(ctx, kind, x, y, s, extra)


def build(scale, folder, options):
    w, h = BAND
    points = button_points(w, h)
    # Lead the road in from below the first button and out above the last.
    points = [(points[0][0], points[0][1] + h * 0.6)] + points + [(points[-1][0] - w * 0.2, points[-1][1] - h * 0.3)]
    rng = random.Random("level-map")
    items = _scatter(w, h, points, rng)
    patches = _patches(w, h, rng)
    sprinkles = _sprinkles(w, h, rng)
    for index in range(BANDS):
        picture = Picture(w, h, scale)
        paint_band(picture, index, points, items, patches, sprinkles)
        write_jpeg(os.path.join(folder, f"backgroundMap{index:02d}.jpg"), picture, options.jpeg_tool, quality=84)
