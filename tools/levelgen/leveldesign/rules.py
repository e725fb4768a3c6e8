"""The rules every level obeys, checked on its layout; each broken rule is one line of text."""

import math

from . import hexgrid
from .tutorials import TUTORIAL_KINDS, first_level_with

# The grid scrolls so that its lowest row stays a few rows above the cannon; judge shots from each distance.
CANNON_DEPTHS_IN_ROWS = (3, 4, 5, 6)
TOUCH_DISTANCE = 0.7  # diameters: a flying bubble sticks this close to a bubble of another kind (1.4 radii)


def colours_of(layout):
    """The normal colours the queue can hand out at the start: those of the bubbles and of the goals."""
    kinds = set(layout.bubbles.values()) | set(layout.goals.values())
    return sorted((kind for kind in kinds if kind in hexgrid.NORMAL_COLOURS), key=hexgrid.NORMAL_COLOURS.index)


def special_counts(layout):
    counts = {}
    for kind in layout.bubbles.values():
        if kind in hexgrid.SPECIALS:
            key = "Trapped" if kind in hexgrid.TRAPPED else kind
            counts[key] = counts.get(key, 0) + 1
    return counts


def reachable_goals(layout):
    """Goals a shot can reach from below once poppable bubbles are cleared: only grey fish never pop."""
    cells = layout.cells()
    bottom = layout.row_count()
    start = [(bottom, column) for column in range(hexgrid.COLUMNS)]
    seen = set(start)
    stack = list(start)
    while stack:
        for near in hexgrid.neighbours(stack.pop()):
            if near[0] > bottom or near in seen or cells.get(near) == hexgrid.GREY:
                continue
            seen.add(near)
            stack.append(near)
    reached = set()
    for centre in layout.goals:
        if any(near in seen for cell in hexgrid.large_cells(centre) for near in hexgrid.neighbours(cell)):
            reached.add(centre)
    return reached


def first_hit(cells, origin, angle, bounces):
    """The cell a straight shot (bouncing off the side walls at most `bounces` times) touches first."""
    x, y = origin
    dx, dy = math.cos(angle), -math.sin(angle)
    width = hexgrid.COLUMNS + 0.5
    step = 0.05
    walls = 0
    while y > -1:
        x, y = x + dx * step, y + dy * step
        if x < 0.5 or x > width - 0.5:
            if walls == bounces:
                return None
            walls += 1
            dx = -dx
            x = min(max(x, 0.5), width - 0.5)
        row = round(y / hexgrid.ROW_PITCH)
        for cell in ((r, c) for r in (row - 1, row, row + 1) for c in range(hexgrid.COLUMNS)):
            if cell in cells:
                cx, cy = hexgrid.centre_of(cell)
                if math.hypot(cx - x, cy - y) <= TOUCH_DISTANCE:
                    return cell
    return None


def goal_needs_bounce(layout):
    """True when, from every cannon distance, no straight shot touches a goal first, yet a shot off one wall does."""
    cells = layout.cells()
    goal_cells = {cell for centre in layout.goals for cell in hexgrid.large_cells(centre)}
    angles = [math.radians(degrees / 4) for degrees in range(4 * 8, 4 * 172)]
    for depth in CANNON_DEPTHS_IN_ROWS:
        origin = ((hexgrid.COLUMNS + 0.5) / 2, (layout.row_count() + depth) * hexgrid.ROW_PITCH)
        if any(first_hit(cells, origin, angle, 0) in goal_cells for angle in angles):
            return False
        if not any(first_hit(cells, origin, angle, 1) in goal_cells for angle in angles):
            return False
    return True


def problems(number, layout):
    """Every broken rule of level `number`, as text."""
    out = []
    cells = layout.cells()
    for cell, kind in layout.bubbles.items():
        if not (cell[0] >= 0 and 0 <= cell[1] < hexgrid.COLUMNS):
            out.append(f"bubble at {cell} lies outside the grid")
        if kind not in hexgrid.KIND_NAMES:
            out.append(f"bubble at {cell} has unknown kind {kind}")
    if not layout.goals:
        out.append("no large goal bubble")
    covered = {}
    for centre, colour in layout.goals.items():
        if colour not in hexgrid.NORMAL_COLOURS:
            out.append(f"goal at {centre} is {colour}, not a normal colour")
        if not hexgrid.fits_whole(centre):
            out.append(f"goal at {centre} does not fit whole inside the grid")
        for cell in hexgrid.large_cells(centre):
            if cell in covered:
                out.append(f"goals at {covered[cell]} and {centre} overlap at {cell}")
            covered[cell] = centre
            if cell != centre and cell in layout.bubbles:
                out.append(f"ring cell {cell} of the goal at {centre} is listed as a bubble")
    loose = set(cells) - hexgrid.hanging(set(cells))
    if loose:
        out.append(f"{len(loose)} cells do not hang from row 0, first {min(loose)}")
    unreachable = set(layout.goals) - reachable_goals(layout)
    if unreachable:
        out.append(f"goals {sorted(unreachable)} are walled in by grey fish")
    colours = set(colours_of(layout))
    for cell, kind in sorted(layout.bubbles.items()):
        if kind in hexgrid.TRAPPED and hexgrid.base_colour(kind) not in colours:
            out.append(f"{kind} at {cell} needs {hexgrid.base_colour(kind)} shots, which the level never gives")
    for kind, first in TUTORIAL_KINDS.items():
        present = any(first_level_with(kind, cell_kind) for cell_kind in layout.bubbles.values())
        if number < first and present:
            out.append(f"{kind} appears before level {first}, which introduces it")
        if number == first and not present:
            out.append(f"level {first} introduces {kind} but has none")
    return out
