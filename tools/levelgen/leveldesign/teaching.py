"""What the first seven levels must show so that their tutorials make sense."""

from . import hexgrid, rules

TALL_FIELD_ROWS = 14  # taller than the screen, so the player must scroll up


def goal_falls_with_one_group(layout):
    """Some single-coloured group holds a goal up: popping it drops the goal."""
    cells = layout.cells()
    goal_cells = {cell for centre in layout.goals for cell in hexgrid.large_cells(centre)}
    seen = set()
    for start, kind in sorted(cells.items()):
        if start in seen or start in goal_cells or kind not in hexgrid.NORMAL_COLOURS:
            continue
        group = {start}
        stack = [start]
        while stack:
            for near in hexgrid.neighbours(stack.pop()):
                if near not in group and near not in goal_cells and cells.get(near) == kind:
                    group.add(near)
                    stack.append(near)
        seen |= group
        left = set(cells) - group
        if goal_cells - hexgrid.hanging(left):
            return True
    return False


def problems(number, layout):
    colours = len(rules.colours_of(layout))
    # Lazily, per level: the bounce test traces hundreds of shots.
    checks = {
        1: lambda: [(len(layout.goals) == 1, "level 1 has one goal"), (colours == 2, "level 1 has two colours"),
                    (layout.row_count() <= 5, "level 1 is a tiny field")],
        2: lambda: [(colours == 2, "level 2 matches two colours")],
        3: lambda: [(colours == 2, "level 3 pairs two colours")],
        4: lambda: [(colours >= 3, "level 4 needs a colour worth swapping for")],
        5: lambda: [(goal_falls_with_one_group(layout), "level 5 drops a goal by popping what holds it")],
        6: lambda: [(rules.goal_needs_bounce(layout), "level 6 reaches its goal only off a wall")],
        7: lambda: [(layout.row_count() >= TALL_FIELD_ROWS, "level 7 is taller than the screen"),
                    (any(centre[0] <= layout.row_count() // 3 for centre in layout.goals),
                     "level 7 hides a goal up top")],
    }
    found = checks.get(number, lambda: [])()
    return [text + " (broken)" for ok, text in found if not ok]
