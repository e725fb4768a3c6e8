"""Turns a level's design (shape, mood, emphasis) and the difficulty ramp into a layout that obeys the rules."""

import random

from . import hexgrid, rules
from .curve import plan, progress
from .layout import Layout
from .shapes import SHAPES
from .tutorials import TUTORIAL_KINDS

ATTEMPTS = 60
# The opening levels before the first hard one keep their goals open.
FIRST_SHIELDED_LEVEL = 10
# Goals first must sit mostly in the shape; sparse shapes get looser goals after this many attempts.
STRICT_ATTEMPTS = 30


class DesignError(RuntimeError):
    pass


def seed_of(number, attempt):
    return number * 7919 + attempt * 104729


def pick_goals(cells, anchors, count, reach, rows, rng, mass):
    """Goal centres, the deepest `reach` rows above the bottom and the others in between, spread across the
    field; a shape's anchors (a heart's middle, a ring's hole) win when they lie near the wanted row. At
    least `mass` of a goal's seven cells lie in the shape, so goals sit in it rather than dangle from it."""
    chosen = []
    covered = set()
    anchor_set = set(anchors)

    def fits(centre):
        if not hexgrid.fits_whole(centre) or centre[0] > rows - 2 or centre not in cells:
            return False
        if sum(cell in cells for cell in hexgrid.large_cells(centre)) < mass:
            return False
        if any(cell in covered for cell in hexgrid.large_cells(centre)):
            return False
        return all(abs(centre[1] - other[1]) >= 3 or abs(centre[0] - other[0]) >= 3 for other in chosen)

    for index in range(count):
        share = 1.0 - 0.6 * index / max(1, count - 1) if count > 1 else 1.0
        target = max(1, rows - 2 - round(reach * share))
        options = [cell for cell in sorted(cells) if fits(cell)]
        if not options:
            break
        centre = min(options, key=lambda cell: abs(cell[0] - target) - (3 if cell in anchor_set else 0)
                     + rng.random() * 2.5)
        chosen.append(centre)
        covered.update(hexgrid.large_cells(centre))
    return chosen


def grow_clumps(cells, bands, size, rng, within_band):
    order = sorted(cells)
    rng.shuffle(order)
    clump_of = {}
    clumps = []
    for seed in order:
        if seed in clump_of:
            continue
        target = max(1, round(rng.gauss(size, 0.8)))
        members = [seed]
        clump_of[seed] = len(clumps)
        frontier = [seed]
        while frontier and len(members) < target:
            cell = frontier.pop(rng.randrange(len(frontier)))
            for near in hexgrid.neighbours(cell):
                if near in cells and near not in clump_of and len(members) < target and \
                        (not within_band or bands[near] == bands[seed]):
                    clump_of[near] = len(clumps)
                    members.append(near)
                    frontier.append(near)
        clumps.append(members)
    return clumps, clump_of


def colour_clumps(clumps, clump_of, palette, rng, preferred=None):
    colours = {}
    used = {colour: 0 for colour in palette}
    for index, members in enumerate(clumps):
        beside = {colours[clump_of[near]] for cell in members for near in hexgrid.neighbours(cell)
                  if near in clump_of and clump_of[near] in colours}
        options = [colour for colour in palette if colour not in beside] or list(palette)
        wish = preferred(members) if preferred else None
        if wish in options and rng.random() < 0.75:
            choice = wish
        else:
            least = min(used[colour] for colour in options)
            choice = rng.choice([colour for colour in options if used[colour] == least])
        colours[index] = choice
        used[choice] += len(members)
    return {cell: colours[clump_of[cell]] for cell in clump_of}


def colour_cells(cells, bands, design, level_plan, palette, rng):
    if design.colouring == "bands":
        clumps, clump_of = grow_clumps(cells, bands, level_plan.clump * 2, rng, within_band=True)
        return colour_clumps(clumps, clump_of, palette, rng,
                             preferred=lambda members: palette[bands[members[0]] % len(palette)])
    size = 1.3 if design.colouring == "mixed" else level_plan.clump
    clumps, clump_of = grow_clumps(cells, bands, size, rng, within_band=False)
    return colour_clumps(clumps, clump_of, palette, rng)


def hide_goals(layout, palette, strength, rng):
    """Harder levels keep a goal's own colour away from its ring, so the goal needs digging to."""
    for centre, colour in layout.goals.items():
        for ring_cell in hexgrid.large_cells(centre):
            for near in hexgrid.neighbours(ring_cell):
                if layout.bubbles.get(near) == colour and rng.random() < strength:
                    others = [other for other in palette if other != colour]
                    if others:
                        layout.bubbles[near] = rng.choice(others)


def goal_distances(centre, reach):
    """Hex steps from the goal's seven cells to every cell within reach of them, inside the grid's columns."""
    distance = {cell: 0 for cell in hexgrid.large_cells(centre)}
    frontier = list(distance)
    for step in range(1, reach + 1):
        next_frontier = []
        for cell in frontier:
            for near in hexgrid.neighbours(cell):
                if near not in distance:
                    distance[near] = step
                    next_frontier.append(near)
        frontier = next_frontier
    return distance


def group_size_with(layout, cell, colour):
    """The size of the group of `colour` that a bubble of that colour at cell would belong to."""
    group = {cell}
    stack = [cell]
    while stack:
        for near in hexgrid.neighbours(stack.pop()):
            if near not in group and layout.bubbles.get(near) == colour:
                group.add(near)
                stack.append(near)
    return len(group)


def shield_goals(layout, layers, palette, rng):
    """A goal open to the space below, or touching its own colour, falls to the first shot of that colour: wrap
    every goal in `layers` layers of the other colours, in singles and pairs that one shot cannot sweep away, so
    that a way must be popped to it."""
    for centre, colour in sorted(layout.goals.items()):
        others = [other for other in palette if other != colour]
        if not others:
            continue
        taken = set(layout.cells())
        shell = sorted((step, cell) for cell, step in goal_distances(centre, layers).items() if step > 0)
        for _, cell in shell:
            if cell in layout.goals or cell in layout.ring_cells():
                continue
            if cell in taken and layout.bubbles.get(cell) != colour:
                continue
            layout.bubbles.pop(cell, None)
            sizes = {other: group_size_with(layout, cell, other) for other in others}
            pairs = [other for other in others if sizes[other] == 2]
            singles = [other for other in others if sizes[other] == 1]
            if pairs and (not singles or rng.random() < 0.5):
                layout.bubbles[cell] = rng.choice(pairs)
            elif singles:
                layout.bubbles[cell] = rng.choice(singles)
            else:
                layout.bubbles[cell] = min(others, key=lambda other: (sizes[other], others.index(other)))
            taken.add(cell)


def shield_layers(number, mood):
    """Two layers from the first hard level, growing to four by the end; hard levels get one more."""
    if number < FIRST_SHIELDED_LEVEL:
        return 0
    return 2 + round(2 * progress(number)) + (1 if mood == "hard" else 0)


def normal_cells(layout):
    return sorted(cell for cell, kind in layout.bubbles.items() if kind in hexgrid.NORMAL_COLOURS)


def place_grey(layout, fraction, forced, rng):
    cells = normal_cells(layout)
    wanted = max(forced, round(fraction * len(cells)))
    placed = 0
    while placed < wanted and cells:
        cell = rng.choice(cells)
        # A small triangle of blockers reads as one obstacle.
        motif = [cell, (cell[0], cell[1] + 1), (cell[0] + 1, cell[1] + (1 if cell[0] % 2 else 0))]
        for part in motif[: 1 + rng.randrange(3)]:
            if layout.bubbles.get(part) in hexgrid.NORMAL_COLOURS:
                layout.bubbles[part] = hexgrid.GREY
                placed += 1
        cells = normal_cells(layout)


def place_trapped(layout, fraction, forced, rng):
    cells = normal_cells(layout)
    rng.shuffle(cells)
    for cell in cells[: max(forced, round(fraction * len(cells)))]:
        layout.bubbles[cell] = layout.bubbles[cell] + "Trapped"


def place_doubles(layout, count, rng):
    """Double fish only in rows below every goal: a swept row above a goal, or through it, would drop or pop
    it at one shot."""
    below_goals = max((centre[0] + 1 for centre in layout.goals), default=0)
    by_row = {}
    for cell in normal_cells(layout):
        by_row.setdefault(cell[0], []).append(cell)
    rows = sorted(row for row, cells in by_row.items() if len(cells) >= 6 and row > below_goals)
    rng.shuffle(rows)
    for row in rows[:count]:
        layout.bubbles[rng.choice(by_row[row])] = hexgrid.DOUBLE


def place_whites(layout, groups, rng):
    for _ in range(groups):
        cells = normal_cells(layout)
        if not cells:
            return
        cell = rng.choice(cells)
        group = [cell] + [near for near in hexgrid.neighbours(cell) if near in layout.bubbles][: rng.randrange(3)]
        for part in group:
            if layout.bubbles[part] in hexgrid.NORMAL_COLOURS:
                layout.bubbles[part] = hexgrid.WHITE


def hang_loose_cells(layout, palette):
    """Strings straight up from every loose island to the nearest bubble that hangs, or to the ceiling."""
    while True:
        cells = layout.cells()
        loose = sorted(set(cells) - hexgrid.hanging(set(cells)))
        if not loose:
            return
        top = loose[0]
        colour = cells[top] if cells[top] in hexgrid.NORMAL_COLOURS else palette[0]
        row, column = top
        hanging_now = hexgrid.hanging(set(cells))
        while row > 0:
            row -= 1
            above = (row, column)
            if above in cells:
                break
            layout.bubbles[above] = colour
            if any(near in hanging_now for near in hexgrid.neighbours(above)):
                break


def choose_palette(design, count, rng):
    if design.palette:
        fixed = list(design.palette)
        rest = [colour for colour in hexgrid.NORMAL_COLOURS if colour not in fixed]
        rng.shuffle(rest)
        return (fixed + rest)[:max(count, len(fixed))]
    colours = list(hexgrid.NORMAL_COLOURS)
    rng.shuffle(colours)
    return colours[:count]


def attempt(number, design, seed, goal_mass):
    rng = random.Random(seed)
    level_plan = plan(number, design.mood, rng)
    if design.rows:
        level_plan.rows = design.rows
    if design.goals:
        level_plan.goals = design.goals
    rows = level_plan.rows
    palette = choose_palette(design, level_plan.colours, rng)
    cells, anchors = SHAPES[design.shape](rows, rng, **design.params)
    goals = pick_goals(cells, anchors, level_plan.goals, level_plan.goal_reach, rows, rng, goal_mass)
    if len(goals) < level_plan.goals:
        return None
    goal_colours = palette[:]
    rng.shuffle(goal_colours)
    layout = Layout(goals={centre: goal_colours[i % len(goal_colours)] for i, centre in enumerate(goals)})
    covered = set(layout.cells())
    free = {cell: band for cell, band in cells.items() if cell not in covered}
    if not free:
        return None
    layout.bubbles = colour_cells(free, free, design, level_plan, palette, rng)
    hide_goals(layout, palette, 0.25 + 0.6 * progress(number), rng)
    shield_goals(layout, shield_layers(number, design.mood), palette, rng)
    focus = design.focus or ()
    first = TUTORIAL_KINDS
    # The level that introduces a kind shows plenty of it; later ones follow the ramp.
    if number >= first["GreyFish"]:
        place_grey(layout, level_plan.grey * (2 if "grey" in focus else 1), 6 if number == first["GreyFish"] else 0,
                   rng)
    if number >= first["Trapped"]:
        place_trapped(layout, level_plan.trapped * (2.5 if "trapped" in focus else 1),
                      6 if number == first["Trapped"] else 0, rng)
    if number >= first["DoubleFish"]:
        place_doubles(layout, max(level_plan.doubles, 2 if number == first["DoubleFish"] or "double" in focus else 0),
                      rng)
    if number >= first["WhiteTrapped"]:
        place_whites(layout, max(level_plan.whites, 3 if number == first["WhiteTrapped"] or "white" in focus else 0),
                     rng)
    hang_loose_cells(layout, palette)
    if rules.problems(number, layout):
        return None
    if len(rules.colours_of(layout)) != len(palette):
        return None
    return layout, level_plan


def build(number, design):
    for tries in range(ATTEMPTS):
        result = attempt(number, design, seed_of(number, tries), 5 if tries < STRICT_ATTEMPTS else 3)
        if result:
            return result
    raise DesignError(f"level {number}: no layout of shape {design.shape} obeys the rules")
