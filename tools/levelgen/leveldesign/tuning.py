"""First values of a level's shot count and star thresholds, estimated from its layout.

Shots: the bubbles a player must clear to reach every goal (the cheapest way in from below), a few shots
per goal, more when there are more colours, times the ramp's slack. Points follow the game's rules: 100 per
popped bubble, 300 per dropped one, 500 for a popped goal, 300 for a dropped grey fish, 100 for a popped
trapped fish, 500 for a double fish, and 1000 for every shot left at the win, when everything still
hanging falls for its drop points.
"""

import heapq
import math

from . import hexgrid, rules

POP, DROP = 100, 300
GOAL_POP = 500
GREY_DROP = 300
TRAPPED_POP = 100
DOUBLE_POP = 500
SHOT_LEFT = 1000
SHOT_FIRED = 150  # a fired shot pops (100) or falls at the win (300); most pop
ENTRY_COST = {hexgrid.GREY: 3}  # a grey fish must be dropped or gone round


def dig_cost(layout, centre):
    """Fewest bubbles to clear before a shot from below touches the goal at centre."""
    cells = layout.cells()
    goal = set(hexgrid.large_cells(centre))
    bottom = layout.row_count()
    queue = [(0, (bottom, column)) for column in range(hexgrid.COLUMNS)]
    best = {cell: 0 for _, cell in queue}
    while queue:
        cost, cell = heapq.heappop(queue)
        if cost > best.get(cell, math.inf):
            continue
        for near in hexgrid.neighbours(cell):
            if near in goal:
                return cost
            if near[0] > bottom:
                continue
            step = ENTRY_COST.get(cells.get(near), 1) if near in cells else 0
            if cost + step < best.get(near, math.inf):
                best[near] = cost + step
                heapq.heappush(queue, (cost + step, near))
    return len(cells)


def shots_needed(layout):
    """A good player's shots: a couple per goal, and a third of the bubbles in the way (a good shot pops two
    and drops some), more with more colours; a big field costs a few shots of tidying."""
    colours = len(rules.colours_of(layout))
    dig = sum(dig_cost(layout, centre) for centre in layout.goals)
    return 2 * len(layout.goals) + 0.3 * dig * (1 + 0.12 * (colours - 2)) + 0.015 * len(layout.cells())


def shot_count(layout, slack):
    return math.ceil(shots_needed(layout) * slack + 4)


def content_points(layout, popped_bubbles=None):
    """Points of the bubbles themselves in a win: the way in pops (or popped_bubbles), the rest falls."""
    dig = sum(dig_cost(layout, centre) for centre in layout.goals)
    normal = sum(1 for kind in layout.bubbles.values() if kind in hexgrid.NORMAL_COLOURS)
    popped = min(normal, dig if popped_bubbles is None else popped_bubbles)
    points = popped * POP + (normal - popped) * DROP + len(layout.goals) * GOAL_POP
    for kind in layout.bubbles.values():
        if kind == hexgrid.GREY:
            points += GREY_DROP
        elif kind in hexgrid.TRAPPED or kind == hexgrid.WHITE:
            points += TRAPPED_POP // 2
        elif kind == hexgrid.DOUBLE:
            points += DOUBLE_POP // 2
    return points


def round_to(value, step=100):
    return int(round(value / step) * step)


def thresholds(layout, shots):
    """One star for any win, two for a good game, three for a strong one."""
    need = shots_needed(layout)
    spare = max(2.0, shots - need)
    content = content_points(layout)

    def score(shots_left):
        return content + SHOT_FIRED * (shots - shots_left) + SHOT_LEFT * shots_left

    # The poorest win fires every shot and pops up to three bubbles with each instead of letting them fall.
    poorest = content_points(layout, popped_bubbles=3 * shots) + SHOT_FIRED * shots
    one = round_to(0.9 * min(poorest, score(0)))
    two = max(one + 500, round_to(score(0.35 * spare)))
    three = max(two + 500, round_to(score(0.65 * spare)))
    return [one, two, three]
