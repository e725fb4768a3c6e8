"""Measures on built art whether the seven pinata colours can be told apart without colour vision: every pinata
carries its colour's shape as a large mark with a dark outline on its body, and the bodies differ in lightness.

A frame is split into regions by its dark outline ink: the largest is the body; the mark is the largest light
region that sits on the body. Widths are of the shapes as drawn, their outlines included."""
from dataclasses import dataclass

import numpy as np

import sheet
from characters import FACE_STATES, RAINBOW_STATES
from style import COLOUR_NAMES, INK
from vision import lightness

MIN_MARK_WIDTH = 1 / 3  # of the body's width
MIN_MARK_AREA = 0.03  # of a disc as wide as the body: a mark, not a bare outline
MIN_LIGHTNESS_STEP = 10.0  # CIE L* between any two colours' bodies
INK_DISTANCE = 40  # RGB distance (0..255) below which a solid pixel counts as outline ink
LIGHT_MARK = 80.0  # the least median L* of a mark

SEVEN = COLOUR_NAMES + ["white"]


def idle_frame(colour):
    """(sheet, frame) of the colour's idle pinata; white fish wear the rainbow pinata's frames."""
    if colour == "white":
        return "specialpinatas", "divize-rainbow-idle.png"
    return "pinatas", f"divize-{colour}-idle.png"


def marked_frames():
    """(kind, sheet, frame) of every picture that must carry its colour's mark."""
    frames = []
    for colour in COLOUR_NAMES:
        frames += [("pinata", "pinatas", f"divize-{colour}-{face}.png") for face in FACE_STATES]
        frames.append(("trapped fish", "pinatas", f"divize-{colour}-trapped.png"))
        frames += [("goal pinata", "goalpinatas", f"divize-goal-{colour}-{state}.png") for state in ("idle", "hit")]
        frames.append(("candy", "candies", f"candy-{colour}-idle.png"))
    frames += [("white pinata", "specialpinatas", f"divize-rainbow-{face}.png") for face in RAINBOW_STATES]
    return frames


def _label(mask):
    """4-connected regions of a boolean picture: an int array, -1 outside the mask, else the region's least index."""
    h, w = mask.shape
    big = h * w
    labels = np.where(mask, np.arange(big).reshape(h, w), big)
    while True:
        padded = np.pad(labels, 1, constant_values=big)
        neighbours = np.minimum.reduce([padded[:-2, 1:-1], padded[2:, 1:-1], padded[1:-1, :-2], padded[1:-1, 2:]])
        spread = np.where(mask, np.minimum(labels, neighbours), big)
        # Jump along chains of labels so long regions settle in few passes.
        flat = spread.ravel()
        inside = flat < big
        flat[inside] = np.minimum(flat[inside], flat[flat[inside]])
        if np.array_equal(spread, labels):
            return np.where(mask, labels, -1)
        labels = spread


@dataclass
class Measure:
    body_lightness: float  # median CIE L* of the body region
    mark_width: float  # the mark's width over the body's (0 without a mark)
    mark_area: float  # the area of the mark's light fill over that of a disc as wide as the body


def _box(region):
    ys, xs = np.nonzero(region)
    return xs.min(), ys.min(), xs.max(), ys.max()


def _span(region, ink):
    """The leftmost and rightmost columns of a region with the outline ink that rims its two ends."""
    ys, xs = np.nonzero(region)
    left, right = xs.min(), xs.max()
    width = region.shape[1]
    for y in ys[xs == xs.min()]:
        x = xs.min()
        while x > 0 and ink[y, x - 1]:
            x -= 1
        left = min(left, x)
    for y in ys[xs == xs.max()]:
        x = xs.max()
        while x + 1 < width and ink[y, x + 1]:
            x += 1
        right = max(right, x)
    return left, right


def measure(rgba):
    """The body's lightness and the size of the mark on it, from an RGBA uint8 frame."""
    solid = rgba[..., 3] >= 128
    rgb = rgba[..., :3].astype(np.float64)
    ink = solid & (np.linalg.norm(rgb - np.array(INK) * 255.0, axis=-1) < INK_DISTANCE)
    labels = _label(solid & ~ink)
    names, counts = np.unique(labels[labels >= 0], return_counts=True)
    if names.size == 0:
        return Measure(0.0, 0.0, 0.0)
    body = labels == names[np.argmax(counts)]
    level = lightness(rgb / 255.0)
    x0, y0, x1, y1 = _box(body)
    left, right = _span(body, ink)
    body_width = right - left + 1
    mark, mark_size = None, 0
    body_name = names[np.argmax(counts)]
    for name, count in zip(names, counts):
        if name == body_name or count <= mark_size:
            continue
        region = labels == name
        mx0, my0, mx1, my1 = _box(region)
        on_body = x0 <= (mx0 + mx1) / 2 <= x1 and y0 <= (my0 + my1) / 2 <= y1
        if on_body and np.median(level[region]) >= LIGHT_MARK:
            mark, mark_size = region, count
    body_lightness = float(np.median(level[body]))
    if mark is None:
        return Measure(body_lightness, 0.0, 0.0)
    left, right = _span(mark, ink)
    return Measure(body_lightness, (right - left + 1) / body_width, mark_size / (np.pi / 4 * body_width ** 2))


def check(folder, out):
    """Prints the measures of the art folder to `out`; returns the list of failures."""
    sheets, failures = {}, []

    def frame(sheet_name, frame_name):
        if sheet_name not in sheets:
            sheets[sheet_name] = sheet.read(folder, sheet_name)
        return sheets[sheet_name][frame_name]

    idle = {colour: measure(frame(*idle_frame(colour))) for colour in SEVEN}
    print("colour  body L*  mark width  mark area  (idle frame; widths are of the body's)", file=out)
    for colour, m in idle.items():
        print(f"{colour:7} {m.body_lightness:7.1f}  {m.mark_width:10.2f}  {m.mark_area:9.2f}", file=out)
    steps = sorted((abs(idle[a].body_lightness - idle[b].body_lightness), a, b)
                   for i, a in enumerate(SEVEN) for b in SEVEN[i + 1:])
    print(f"closest bodies: {steps[0][1]} and {steps[0][2]}, {steps[0][0]:.1f} apart in L*", file=out)
    failures += [f"{a} and {b} differ by only {step:.1f} in L*" for step, a, b in steps if step < MIN_LIGHTNESS_STEP]
    narrowest = {}
    for kind, sheet_name, frame_name in marked_frames():
        m = measure(frame(sheet_name, frame_name))
        if m.mark_width < MIN_MARK_WIDTH or m.mark_area < MIN_MARK_AREA:
            failures.append(f"{frame_name}: its mark is {m.mark_width:.2f} of the body's width, "
                            f"its area {m.mark_area:.2f}")
        if kind not in narrowest or m.mark_width < narrowest[kind][0].mark_width:
            narrowest[kind] = (m, frame_name)
    print("narrowest mark of each kind, over every colour and face:", file=out)
    for kind, (m, frame_name) in narrowest.items():
        print(f"  {kind:12}  width {m.mark_width:.2f}  area {m.mark_area:.2f}  {frame_name}", file=out)
    return failures
