"""Sheets of the characters: pinatas, special pinatas (with the double pinata's swim cycles), goal pinatas, candies."""
import math

import characters as ch
from raster import Picture
from sheet import Sheet
from style import COLOUR_NAMES

PINATA = 28  # a grid cell: the large dialog panel's width / 11.5
GOAL = 84
CANDY = 24


def _frame(size, scale, draw):
    picture = Picture(size, size, scale)
    draw(picture.ctx, size / 2, size / 2 + size * 0.04, size * 0.42)
    return picture


def pinatas(scale):
    sheet = Sheet("pinatas")
    for colour in COLOUR_NAMES:
        for state in ch.FACE_STATES:
            sheet.add(f"divize-{colour}-{state}.png",
                      _frame(PINATA, scale, lambda c, x, y, r, s=state, k=colour: ch.colour_pinata(c, k, s, x, y, r)))
        sheet.add(f"divize-{colour}-trapped.png",
                  _frame(PINATA, scale, lambda c, x, y, r, k=colour: ch.trapped_pinata(c, k, x, y, r)))
    return sheet


def special_pinatas(scale):
    sheet = Sheet("specialpinatas")
    for state in ch.RAINBOW_STATES:
        sheet.add(f"divize-rainbow-{state}.png",
                  _frame(PINATA, scale, lambda c, x, y, r, s=state: ch.rainbow_pinata(c, s, x, y, r)))
    for name, state, swim in (("idle", "idle", 0), ("blink", "blink", 0), ("left", "idle", -1), ("right", "idle", 1)):
        sheet.add(f"divize-double-{name}.png",
                  _frame(PINATA, scale, lambda c, x, y, r, s=state, w=swim: ch.double_pinata(c, s, x, y, r, w)))
    for state in ("idle", "hit", "bump"):
        sheet.add(f"divize-nopop-{state}.png",
                  _frame(PINATA, scale, lambda c, x, y, r, s=state: ch.nopop_pinata(c, s, x, y, r)))
    for state in ("idle", "aim", "blink", "hit"):
        sheet.add(f"divize-conie-{state}.png",
                  _frame(PINATA, scale, lambda c, x, y, r, s=state: ch.conie_pinata(c, s, x, y, r)))
        sheet.add(f"divize-karlboom-{state}.png",
                  _frame(PINATA, scale, lambda c, x, y, r, s=state: ch.karlboom_pinata(c, s, x, y, r)))
    for side, swim in (("left", -1), ("right", 1)):
        for i in range(12):
            phase = 2 * math.pi * i / 12
            sheet.add(f"doublefish-swimming-{side}_{i:05d}.png",
                      _frame(PINATA, scale,
                             lambda c, x, y, r, w=swim, p=phase: ch.double_pinata(c, "idle", x, y, r, w, p)))
    return sheet


def goal_pinatas(scale):
    sheet = Sheet("goalpinatas")
    for colour in COLOUR_NAMES:
        for state in ("idle", "hit"):
            sheet.add(f"divize-goal-{colour}-{state}.png",
                      _frame(GOAL, scale, lambda c, x, y, r, s=state, k=colour: ch.goal_pinata(c, k, s, x, y, r * 1.02)))
    return sheet


def candies(scale):
    sheet = Sheet("candies")
    for colour in COLOUR_NAMES:
        picture = Picture(CANDY, CANDY, scale)
        ch.candy(picture.ctx, colour, CANDY / 2, CANDY / 2, CANDY * 0.31)
        sheet.add(f"candy-{colour}-idle.png", picture)
    return sheet


def build(scale, folder, _options):
    for make in (pinatas, special_pinatas, goal_pinatas, candies):
        make(scale).write(folder)
