"""Profile pictures of the desktop's social service: one square portrait per person of its roster (the player and
four friends), 100 pixels wide as a social network serves them. Each is a friendly cartoon head and shoulders on a
coloured ground, different in skin, hair and clothes, so the friends' panel tells them apart at a glance."""
import math
import os

from raster import Picture, write_png

SIZE = 100

# ground, skin, hair, shirt, hair style, eyes
PEOPLE = (
    ((0.45, 0.72, 0.95), (0.96, 0.80, 0.66), (0.35, 0.22, 0.12), (0.20, 0.45, 0.80), "short", (0.20, 0.15, 0.10)),
    ((0.98, 0.72, 0.45), (0.87, 0.66, 0.50), (0.12, 0.08, 0.06), (0.85, 0.25, 0.35), "long", (0.10, 0.08, 0.06)),
    ((0.60, 0.85, 0.55), (0.98, 0.86, 0.76), (0.93, 0.78, 0.35), (0.30, 0.60, 0.35), "spiky", (0.15, 0.35, 0.60)),
    ((0.80, 0.62, 0.92), (0.55, 0.38, 0.26), (0.08, 0.06, 0.05), (0.95, 0.65, 0.15), "round", (0.08, 0.06, 0.05)),
    ((0.98, 0.86, 0.42), (0.76, 0.55, 0.40), (0.45, 0.15, 0.10), (0.35, 0.30, 0.65), "bun", (0.12, 0.10, 0.08)),
)


def _hair(ctx, style, colour, cx, cy, r):
    ctx.set_source_rgb(*colour)
    if style == "long":
        ctx.rectangle(cx - r * 1.05, cy - r * 0.2, r * 2.1, r * 1.5)
        ctx.fill()
    if style == "bun":
        ctx.arc(cx, cy - r * 1.15, r * 0.42, 0, 2 * math.pi)
        ctx.fill()
    if style == "spiky":
        ctx.move_to(cx - r * 1.05, cy - r * 0.15)
        for i in range(7):
            angle = math.pi + (i + 0.5) * math.pi / 7
            ctx.line_to(cx + math.cos(angle) * r * 1.35, cy + math.sin(angle) * r * 1.35)
            ctx.line_to(cx + math.cos(angle + math.pi / 14) * r * 0.95, cy + math.sin(angle + math.pi / 14) * r * 0.95)
        ctx.line_to(cx + r * 1.05, cy - r * 0.15)
        ctx.close_path()
        ctx.fill()
        return
    ctx.arc(cx, cy - r * 0.05, r * (1.12 if style == "round" else 1.04), math.pi, 2 * math.pi)
    ctx.close_path()
    ctx.fill()


def portrait(ground, skin, hair, shirt, style, eyes):
    picture = Picture(SIZE, SIZE, 1)
    ctx = picture.ctx
    ctx.rectangle(0, 0, SIZE, SIZE)
    ctx.set_source_rgb(*ground)
    ctx.fill()
    cx, cy, r = SIZE / 2, SIZE * 0.44, SIZE * 0.24
    if style == "long":
        _hair(ctx, style, hair, cx, cy, r)
    # Shoulders.
    ctx.arc(cx, SIZE * 1.02, SIZE * 0.40, math.pi, 2 * math.pi)
    ctx.set_source_rgb(*shirt)
    ctx.fill()
    ctx.rectangle(cx - r * 0.32, cy + r * 0.7, r * 0.64, r * 0.7)
    ctx.set_source_rgb(*skin)
    ctx.fill()
    # Head.
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*skin)
    ctx.fill()
    _hair(ctx, "top" if style == "long" else style, hair, cx, cy, r)
    # Eyes, cheeks and a smile.
    for side in (-1, 1):
        ctx.arc(cx + side * r * 0.38, cy + r * 0.12, r * 0.11, 0, 2 * math.pi)
        ctx.set_source_rgb(*eyes)
        ctx.fill()
        ctx.arc(cx + side * r * 0.6, cy + r * 0.42, r * 0.14, 0, 2 * math.pi)
        ctx.set_source_rgba(0.95, 0.45, 0.45, 0.35)
        ctx.fill()
    ctx.arc(cx, cy + r * 0.35, r * 0.32, 0.25, math.pi - 0.25)
    ctx.set_line_width(r * 0.1)
    ctx.set_source_rgb(0.35, 0.15, 0.12)
    ctx.stroke()
    return picture


def build(out, _args):
    for number, person in enumerate(PEOPLE, start=1):
        write_png(os.path.join(out, "Friends", f"portrait-{number}.png"), portrait(*person))
