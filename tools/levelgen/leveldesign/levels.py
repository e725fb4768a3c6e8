"""The finished levels: the hand-drawn ones read from handmade/, the others built from their designs."""

import random
from dataclasses import dataclass
from pathlib import Path

from . import curve, tuning
from .tuned import read_tuned
from .builder import build, seed_of
from .catalogue import NAMES, design_of, mood_of
from .layout import Layout

HANDMADE = Path(__file__).resolve().parent.parent / "handmade"


@dataclass
class Level:
    number: int
    name: str
    layout: Layout
    shots: int
    thresholds: list


def handmade_layout(name):
    path = HANDMADE / (name + ".txt")
    return Layout.from_text(path.read_text(encoding="utf-8"), path.name) if path.exists() else None


def make_level(number):
    name = NAMES[number - 1]
    layout = handmade_layout(name)
    if layout is not None:
        level_plan = curve.plan(number, mood_of(number), random.Random(seed_of(number, 0)))
    else:
        design = design_of(number)
        if design is None:
            raise FileNotFoundError(f"level {number}: {name} is drawn by hand but {HANDMADE / name}.txt is missing")
        layout, level_plan = build(number, design)
    tuned = read_tuned().get(number)
    if tuned:
        shots, stars = tuned
        return Level(number, name, layout, shots, stars)
    shots = tuning.shot_count(layout, level_plan.slack)
    return Level(number, name, layout, shots, tuning.thresholds(layout, shots))


def all_levels():
    return [make_level(number) for number in range(1, curve.LEVEL_COUNT + 1)]
