"""Level silhouettes. A shape gives the cells it fills for a field of `rows` rows, each with a band number
that the colouring keeps together (a stripe, a ring, a wave), and anchor cells where goals look right.

Coordinates: x across in bubble diameters (0.5 to 11), y the row; u = x / 11.5 and v = row / (rows - 1)
run from 0 to 1.
"""

import math

from . import hexgrid

WIDTH = hexgrid.COLUMNS + 0.5
SHAPES = {}


def shape(function):
    SHAPES[function.__name__] = function
    return function


def grid(rows):
    for row in range(rows):
        for column in range(hexgrid.COLUMNS):
            yield (row, column)


def coords(cell, rows):
    x, _ = hexgrid.centre_of(cell)
    return x / WIDTH, cell[0] / max(1, rows - 1)


def select(rows, band_of):
    """Cells for which band_of(u, v, cell) is not None, with that band."""
    cells = {}
    for cell in grid(rows):
        u, v = coords(cell, rows)
        band = band_of(u, v, cell)
        if band is not None:
            cells[cell] = band
    return cells


def nearest(cells, u, v, rows):
    """The filled cell nearest to a point, a goal anchor for the shapes that have a natural centre."""
    return min(cells, key=lambda cell: (coords(cell, rows)[0] - u) ** 2 * 4 + (coords(cell, rows)[1] - v) ** 2)


def stretched(v, rows):
    """v scaled so that shapes keep their proportions: rows are 0.87 diameters apart."""
    return v * (rows - 1) * hexgrid.ROW_PITCH / WIDTH


@shape
def block(rows, rng, band_rows=0):
    cells = select(rows, lambda u, v, cell: cell[0] // band_rows if band_rows else 0)
    return cells, []


@shape
def diamonds(rows, rng, count=1, holes=False):
    centres = [((i + 0.5) / count, 0.5) for i in range(count)]
    half_u = 0.5 / count
    def band(u, v, cell):
        for i, (cu, cv) in enumerate(centres):
            d = abs(u - cu) / half_u + abs(v - cv) / 0.5
            if d <= 1.0 and not (holes and d < 0.35):
                return i
        return None
    cells = select(rows, band)
    top = select(max(1, rows // 5), lambda u, v, cell: 9)
    cells.update({cell: 9 for cell in top})
    return cells, [nearest(cells, cu, cv, rows) for cu, cv in centres]


@shape
def heart(rows, rng, fill_top=True):
    def band(u, v, cell):
        x = (u - 0.5) * 2.6
        y = (0.45 - v) * 2.6
        inside = (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0
        if inside:
            return 0
        return 1 if fill_top and v < 0.18 else None
    cells = select(rows, band)
    return cells, [nearest(cells, 0.5, 0.45, rows)]


@shape
def rings(rows, rng, count=1, thickness=0.12):
    centres = [((i + 0.5) / count, 0.5) for i in range(count)]
    radius = min(0.5 / count, stretched(0.5, rows)) * 0.95
    def band(u, v, cell):
        for i, (cu, cv) in enumerate(centres):
            d = math.hypot(u - cu, stretched(v - cv, rows))
            if d <= radius and (d >= radius * (1 - thickness * 3) or d < radius * 0.3):
                return i if d >= radius * (1 - thickness * 3) else 10 + i
        return 20 if v < 0.12 else None
    cells = select(rows, band)
    return cells, [nearest(cells, cu, cv, rows) for cu, cv in centres]


@shape
def hstripes(rows, rng, width=2, gap=0):
    period = width + gap
    cells = select(rows, lambda u, v, cell: cell[0] // period if cell[0] % period < width or cell[1] % 4 == 0 else None)
    return cells, []


@shape
def vstripes(rows, rng, width=2, gap=1):
    period = width + gap
    cells = select(rows, lambda u, v, cell: cell[1] // period if cell[1] % period < width or cell[0] < 2 else None)
    return cells, []


@shape
def diagonal(rows, rng, width=2.0, slope=1.0, gap=0.0, cross=False):
    def band(u, v, cell):
        x, _ = hexgrid.centre_of(cell)
        y = cell[0] * hexgrid.ROW_PITCH
        s = (x + slope * y) % (width + gap)
        if s < width:
            return int((x + slope * y) // (width + gap))
        if cross and (x - slope * y) % (width + gap) < width:
            return 100 + int((x - slope * y) // (width + gap))
        return None if cell[0] > 0 else 50
    return select(rows, band), []


@shape
def lattice(rows, rng, period=4.0, width=1.0):
    def band(u, v, cell):
        x, _ = hexgrid.centre_of(cell)
        y = cell[0] * hexgrid.ROW_PITCH
        a = (x + y * 0.58) % period < width
        b = (x - y * 0.58) % period < width
        if a and b:
            return 2
        if a:
            return 0
        if b:
            return 1
        return 3 if cell[0] == 0 else None
    return select(rows, band), []


@shape
def spiral(rows, rng, turns=2.0, arm=0.35):
    cu, cv = 0.5, 0.5
    scale = min(0.5, stretched(0.5, rows))
    def band(u, v, cell):
        du, dv = u - cu, stretched(v - cv, rows)
        r = math.hypot(du, dv) / scale
        if r > 1.0:
            return 5 if v < 0.1 else None
        theta = (math.atan2(dv, du) / (2 * math.pi)) % 1.0
        phase = (r * turns - theta) % 1.0
        return int(r * turns + 1 - theta) if phase < arm or r < 0.15 else None
    cells = select(rows, band)
    return cells, [nearest(cells, cu, cv, rows)]


@shape
def waves(rows, rng, amplitude=0.08, frequency=1.5, band_width=0.14, holes=0.0):
    phase = rng.random() * math.tau
    def band(u, v, cell):
        shift = v - amplitude * math.sin(math.tau * frequency * u + phase)
        position = shift / band_width
        if holes and (position % 1.0) > 1.0 - holes and cell[0] > 0:
            return None
        return int(math.floor(position))
    return select(rows, band), []


@shape
def zigzag(rows, rng, amplitude=0.1, teeth=3, band_width=0.16, holes=0.0):
    def band(u, v, cell):
        tri = abs((u * teeth) % 1.0 - 0.5) * 2
        position = (v - amplitude * tri) / band_width
        if holes and position % 1.0 > 1.0 - holes and cell[0] > 0:
            return None
        return int(math.floor(position))
    return select(rows, band), []


@shape
def triangles(rows, rng, count=2, pointing="down", depth=1.0, fill=0.0):
    def band(u, v, cell):
        i = min(count - 1, int(u * count))
        local = abs(u * count - i - 0.5) * 2
        t = v / depth
        if t > 1.0:
            return None
        inside = local <= (1 - t) if pointing == "down" else local <= t
        if inside:
            return i
        return 10 + i if fill and rng.random() < fill else None
    cells = select(rows, band)
    anchors = [nearest(cells, (i + 0.5) / count, 0.3 * depth if pointing == "down" else 0.7 * depth, rows)
               for i in range(count)]
    return cells, anchors


@shape
def hexes(rows, rng, radius=1, spacing=4, offset_rows=True):
    centres = []
    row = radius
    line = 0
    while row < rows - radius + 1:
        start = (spacing // 2) if (offset_rows and line % 2) else 1
        for column in range(start, hexgrid.COLUMNS - 1, spacing):
            centres.append((row, column))
        row += spacing - 1
        line += 1
    cells = {}
    for index, centre in enumerate(centres):
        frontier = {centre}
        filled = {centre}
        for _ in range(radius):
            frontier = {near for cell in frontier for near in hexgrid.neighbours(cell)
                        if near[0] < rows and near not in filled}
            filled |= frontier
        for cell in filled:
            cells[cell] = index
    for column in range(hexgrid.COLUMNS):
        cells.setdefault((0, column), 99)
    return cells, centres


@shape
def columns(rows, rng, count=3, width=2, taper=0.0):
    starts = [round((i + 0.5) * hexgrid.COLUMNS / count - width / 2) for i in range(count)]
    def band(u, v, cell):
        for i, start in enumerate(starts):
            w = max(1, round(width * (1 - taper * v)))
            if start <= cell[1] < start + w:
                return i
        return 9 if cell[0] < 2 else None
    cells = select(rows, band)
    return cells, [nearest(cells, (i + 0.5) / count, 0.6, rows) for i in range(count)]


@shape
def hourglass(rows, rng, waist=0.12):
    cells = select(rows, lambda u, v, cell: 0 if abs(u - 0.5) <= waist + 0.42 * abs(2 * v - 1) else None)
    return cells, [nearest(cells, 0.5, 0.2, rows), nearest(cells, 0.5, 0.85, rows)]


@shape
def cross(rows, rng, width=0.12, frame=False):
    def band(u, v, cell):
        if abs(u - v) < width or abs(u - (1 - v)) < width:
            return 0 if u < 0.5 else 1
        if frame and (v < 0.1 or u < 0.09 or u > 0.91):
            return 2
        return 3 if v < 0.08 else None
    cells = select(rows, band)
    return cells, [nearest(cells, 0.5, 0.5, rows), nearest(cells, 0.2, 0.2, rows), nearest(cells, 0.8, 0.8, rows)]


@shape
def checker(rows, rng, size=2, bricks=False):
    def band(u, v, cell):
        shift = (cell[0] // size) * (size // 2 + 1) if bricks else 0
        return ((cell[0] // size) + (cell[1] + shift) // size) % 2 + 2 * ((cell[1] + shift) // size % 3)
    return select(rows, band), []


@shape
def spikes(rows, rng, count=4, base=2, wavy=0.0, beads=False):
    phase = rng.random() * math.tau
    def band(u, v, cell):
        if cell[0] < base:
            return 0
        for i in range(count):
            centre = (i + 0.5) / count + wavy * math.sin(math.tau * v * 1.5 + phase + i)
            half = 0.5 / count * (1 - v) * 0.9 + 0.045
            if beads and cell[0] % 4 == 3:
                half += 0.05
            if abs(u - centre) <= half:
                return 1 + i
        return None
    cells = select(rows, band)
    return cells, [nearest(cells, (i + 0.5) / count, 0.55, rows) for i in range(count)]


@shape
def strands(rows, rng, count=5, drops=True):
    starts = [round((i + 0.5) * hexgrid.COLUMNS / count) for i in range(count)]
    def band(u, v, cell):
        if cell[0] < 2:
            return 0
        for i, start in enumerate(starts):
            if cell[1] == start or (drops and cell[0] % 3 == 0 and abs(cell[1] - start) == 1):
                return 1 + i
        return None
    cells = select(rows, band)
    return cells, [nearest(cells, (i + 0.5) / count, 0.5 + 0.3 * (i % 2), rows) for i in range(count)]


@shape
def frame(rows, rng, wall=2, bars=0):
    def band(u, v, cell):
        row, column = cell
        if row < wall or column < wall or column >= hexgrid.COLUMNS - wall or row >= rows - wall:
            return 0
        if bars and column % bars == 0:
            return 1
        return None
    cells = select(rows, band)
    return cells, [nearest(cells, 0.5, 0.5, rows), nearest(cells, 0.3, 0.45, rows), nearest(cells, 0.7, 0.55, rows)]


@shape
def wings(rows, rng, pairs=1, body=True):
    def band(u, v, cell):
        for i in range(pairs):
            cu = (i + 0.5) / pairs
            span = 0.5 / pairs
            du = abs(u - cu) / span
            top = ((du - 0.55) / 0.45) ** 2 + ((v - 0.35) / 0.33) ** 2 <= 1
            low = ((du - 0.5) / 0.35) ** 2 + ((v - 0.75) / 0.22) ** 2 <= 1
            if body and du < 0.12 and v < 0.9:
                return 3 * i
            if top:
                return 3 * i + 1
            if low:
                return 3 * i + 2
        return 9 if v < 0.08 else None
    cells = select(rows, band)
    anchors = []
    for i in range(pairs):
        cu = (i + 0.5) / pairs
        anchors += [nearest(cells, cu - 0.25 / pairs, 0.35, rows), nearest(cells, cu + 0.25 / pairs, 0.35, rows)]
    return cells, anchors


@shape
def blobs(rows, rng, count=4, size=0.18, bar=False):
    centres = [(0.15 + 0.7 * rng.random(), 0.15 + 0.75 * rng.random()) for _ in range(count)]
    centres.sort(key=lambda point: point[1])
    def band(u, v, cell):
        for i, (cu, cv) in enumerate(centres):
            if math.hypot(u - cu, stretched(v - cv, rows)) <= size:
                return i
        if bar:
            for i in range(0, count - 1, 2):
                (au, av), (bu, bv) = centres[i], centres[i + 1]
                t = max(0.0, min(1.0, ((u - au) * (bu - au) + (v - av) * (bv - av))
                                 / max(1e-9, (bu - au) ** 2 + (bv - av) ** 2)))
                if math.hypot(u - au - t * (bu - au), stretched(v - av - t * (bv - av), rows)) < 0.05:
                    return 50
        return 99 if v < 0.1 else None
    cells = select(rows, band)
    return cells, [nearest(cells, cu, cv, rows) for cu, cv in centres]


@shape
def rays(rows, rng, count=2, arms=8, reach=0.3):
    centres = [((i + 0.5) / count, 0.3 + 0.4 * (i % 2)) for i in range(count)]
    def band(u, v, cell):
        for i, (cu, cv) in enumerate(centres):
            du, dv = u - cu, stretched(v - cv, rows)
            r = math.hypot(du, dv)
            if r <= reach:
                angle = (math.atan2(dv, du) / math.tau * arms) % 1.0
                if r < reach * 0.35 or angle < 0.3 or angle > 0.85:
                    return i
        return 9 if v < 0.1 else None
    cells = select(rows, band)
    return cells, [nearest(cells, cu, cv, rows) for cu, cv in centres]


@shape
def noise(rows, rng, density=0.55, smooth=3):
    alive = {cell for cell in grid(rows) if rng.random() < density}
    for _ in range(smooth):
        grown = set()
        for cell in grid(rows):
            count = sum(1 for near in hexgrid.neighbours(cell) if near in alive)
            if count >= 4 or (cell in alive and count >= 2):
                grown.add(cell)
        alive = grown
    cells = {cell: (cell[0] // 3) for cell in alive}
    for column in range(hexgrid.COLUMNS):
        cells.setdefault((0, column), 0)
    return cells, []


@shape
def face(rows, rng, eyes=2, mouth=True):
    def band(u, v, cell):
        for i in range(eyes):
            eu = (i + 1) / (eyes + 1)
            if math.hypot(u - eu, stretched(v - 0.3, rows)) < 0.09:
                return 1 + i
        if mouth and 0.62 < v < 0.78 and 0.22 < u < 0.78:
            return 5
        return 0
    cells = select(rows, band)
    anchors = [nearest(cells, (i + 1) / (eyes + 1), 0.3, rows) for i in range(eyes)]
    return cells, anchors + [nearest(cells, 0.5, 0.7, rows)]


@shape
def ladder(rows, rng, rails=(2, 8), rung=3, wavy=0.0):
    phase = rng.random() * math.tau
    def band(u, v, cell):
        shift = round(wavy * math.sin(math.tau * v + phase))
        left, right = rails[0] + shift, rails[1] + shift
        row, column = cell
        if row == 0:
            return 9
        if column in (left, left + 1):
            return 0
        if column in (right, right - 1):
            return 1
        if row % rung == 0 and left < column < right:
            return 2 + row // rung
        return None
    cells = select(rows, band)
    return cells, [nearest(cells, 0.5, 0.5 + 0.5 / rows * rung, rows)]


@shape
def steps(rows, rng, levels=4, inverted=False):
    def band(u, v, cell):
        level = min(levels - 1, int(v * levels))
        half = 0.12 + 0.38 * (level + 1) / levels if not inverted else 0.5 - 0.38 * level / levels
        return level if abs(u - 0.5) <= half else None
    cells = select(rows, band)
    return cells, [nearest(cells, 0.5, 0.35, rows), nearest(cells, 0.3, 0.8, rows), nearest(cells, 0.7, 0.8, rows)]


@shape
def meander(rows, rng, period=4):
    def band(u, v, cell):
        row, column = cell
        local_row = row % period
        block = column // period
        if local_row == 0:
            return 0
        if (block % 2 == 0 and column % period == 0) or (block % 2 == 1 and column % period == period - 1):
            return 1 + block
        if local_row == period - 1 and column % period != period // 2:
            return 8
        return None
    return select(rows, band), []


@shape
def combs(rows, rng, teeth=5, islands=True):
    def band(u, v, cell):
        row, column = cell
        if row < 2:
            return 0
        if column % (hexgrid.COLUMNS // teeth + 0) == 0:
            return 1 + column
        if islands and (row // 3) % 2 == 1 and column % 2 == 1:
            return 20 + row // 3
        return None
    cells = select(rows, band)
    return cells, []


@shape
def helix(rows, rng, turns=1.5):
    def band(u, v, cell):
        a = 0.5 + 0.35 * math.sin(math.tau * turns * v)
        b = 0.5 - 0.35 * math.sin(math.tau * turns * v)
        if abs(u - a) < 0.08:
            return 0
        if abs(u - b) < 0.08:
            return 1
        if cell[0] % 3 == 0 and min(a, b) < u < max(a, b):
            return 2 + cell[0] // 3
        return 9 if cell[0] == 0 else None
    cells = select(rows, band)
    return cells, [nearest(cells, 0.5, 0.3, rows), nearest(cells, 0.5, 0.75, rows)]
