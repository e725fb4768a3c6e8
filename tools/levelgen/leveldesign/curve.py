"""The difficulty ramp: what level n asks of the player, before its shape and name shape it further."""

import math
from dataclasses import dataclass

LEVEL_COUNT = 184

# (first level, colours); a breather gives one colour less.
COLOUR_STEPS = [(1, 2), (4, 3), (14, 4), (45, 5), (105, 6)]

# First level of each boost (the store's unlock table) and what its first level is built to show off.
BOOST_LEVELS = {7: "AimLine", 9: "ExtraAmmo", 12: "Rainbow", 15: "Conie", 18: "KarlBoom", 21: "TripleSwap"}

# Levels that open with a tutorial or a new boost teach rather than test.
TEACHING_LEVELS = {1, 2, 3, 4, 5, 6, 7, 12, 13, 15, 18, 25, 31} | set(BOOST_LEVELS)


@dataclass
class Plan:
    rows: int
    colours: int
    goals: int
    clump: float  # mean size of a same-coloured clump: smaller is harder
    goal_reach: float  # rows between the bottom of the field and the deepest goal
    grey: float  # fractions of the cells that become each special, once the kind has been introduced
    trapped: float
    doubles: int
    whites: int
    slack: float  # shots given per shot a good player needs


def progress(number):
    return (number - 1) / (LEVEL_COUNT - 1)


def default_mood(number):
    """Every seventh level is hard and the one after it a breather, from level 17 on: level 10 still opens."""
    if number < 17 or number in TEACHING_LEVELS:
        return None
    if number % 7 == 3:
        return "hard"
    if number % 7 == 4:
        return "easy"
    return None


def plan(number, mood, rng):
    t = progress(number)
    scale = {"hard": 1.15, "easy": 0.75}.get(mood, 1.0)
    rows = max(4, min(40, round((4 + 36 * t ** 0.85) * scale)))
    colours = [count for first, count in COLOUR_STEPS if number >= first][-1]
    if mood == "easy" and number >= 14:
        colours -= 1
    goals = 1 + math.floor(3 * t ** 0.9 + 0.3)
    if mood == "hard":
        goals = min(4, goals + 1)
    elif mood == "easy":
        goals = max(1, goals - 1)
    if number < 10:
        goals = 1
    clump = max(1.6, 5.5 - 3.5 * t + {"hard": -1.0, "easy": 1.5}.get(mood, 0.0))
    reach = max(1.0, 2 + 14 * t ** 0.8 + {"hard": 4.0, "easy": -3.0}.get(mood, 0.0))
    grey = 0.02 + 0.05 * t
    trapped = 0.02 + 0.06 * t
    doubles = rng.choice([0, 1, 1, 2, 2, 3]) if rng.random() < 0.4 + 0.3 * t else 0
    whites = rng.choice([1, 1, 2, 3]) if rng.random() < 0.35 + 0.2 * t else 0
    slack = max(1.3, 2.2 - 0.9 * t ** 0.7) + {"hard": -0.12, "easy": 0.3}.get(mood, 0.0)
    # The boost-choice screen hands these boosts out free on their first level: make them count.
    if BOOST_LEVELS.get(number) == "ExtraAmmo":
        slack *= 0.75
    elif BOOST_LEVELS.get(number) == "TripleSwap":
        colours += 1
    return Plan(rows, colours, goals, clump, reach, grey, trapped, doubles, whites, slack)
