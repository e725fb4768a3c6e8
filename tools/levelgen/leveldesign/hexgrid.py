"""The hex grid as the game sees it: 11 columns, odd rows shifted right by half a bubble."""

import math

COLUMNS = 11
ROW_PITCH = math.sqrt(3) / 2

NORMAL_COLOURS = ["Red", "Orange", "Yellow", "Green", "Blue", "Purple"]
TRAPPED = [colour + "Trapped" for colour in NORMAL_COLOURS]
WHITE = "WhiteTrapped"
DOUBLE = "DoubleFish"
GREY = "GreyFish"
KIND_NAMES = NORMAL_COLOURS + TRAPPED + [WHITE, DOUBLE, GREY]
SPECIALS = TRAPPED + [WHITE, DOUBLE, GREY]


def base_colour(kind):
    """The colour a shot must have to match this kind, or None when no colour matches it."""
    if kind in NORMAL_COLOURS:
        return kind
    if kind in TRAPPED:
        return kind[: -len("Trapped")]
    return None


def neighbours(cell, include_self=False):
    """Neighbours in the game's own order; rows below are unbounded here, rows above stop at 0."""
    row, column = cell
    diagonal = column + 1 if row % 2 else column - 1
    out = [cell] if include_self else []
    if column > 0:
        out.append((row, column - 1))
    if column < COLUMNS - 1:
        out.append((row, column + 1))
    if row > 0:
        out.append((row - 1, column))
        if 0 <= diagonal < COLUMNS:
            out.append((row - 1, diagonal))
    out.append((row + 1, column))
    if 0 <= diagonal < COLUMNS:
        out.append((row + 1, diagonal))
    return out


def large_cells(centre):
    """The seven cells of a large bubble (fewer at the edges)."""
    return neighbours(centre, include_self=True)


def fits_whole(centre):
    """A large bubble whose whole ring lies inside the grid."""
    row, column = centre
    return row >= 1 and 1 <= column <= COLUMNS - 2


def centre_of(cell):
    """Cell centre in bubble diameters: x to the right, y downwards."""
    row, column = cell
    return (column + (1.0 if row % 2 else 0.5), row * ROW_PITCH)


def hanging(cells):
    """The cells of the set that hang from row 0 through cells of the set."""
    seen = set()
    stack = [cell for cell in cells if cell[0] == 0]
    seen.update(stack)
    while stack:
        for near in neighbours(stack.pop()):
            if near in cells and near not in seen:
                seen.add(near)
                stack.append(near)
    return seen
