"""The colour check's measures on small drawn fixtures whose answers are known: the mark it finds, the width it
gives it and the lightness it reads, so that a check that passes the art is not passing everything."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "assetgen"))

import colour_check  # noqa: E402
from raster import Picture  # noqa: E402
from style import WHITE, mark, outline  # noqa: E402
from vision import lightness  # noqa: E402

SIZE, SCALE = 28, 2
CX, CY, R = 14, 15, 11


def frame(body=(0.9, 0.3, 0.2), mark_width=0.0, mark_shape="square", mark_fill=WHITE, mark_at=CY - 4, eyes=False):
    """A round outlined body, with a mark `mark_width` radii wide (box height the same) and two outlined eye whites."""
    picture = Picture(SIZE, SIZE, SCALE)
    ctx = picture.ctx
    ctx.arc(CX, CY, R, 0, 2 * math.pi)
    ctx.set_source_rgb(*body)
    ctx.fill_preserve()
    outline(ctx, 1.2)
    if mark_width:
        mark(ctx, mark_shape, CX, mark_at, R * mark_width, R * mark_width, line=1.0, fill=mark_fill)
    if eyes:
        for side in (-1, 1):
            ctx.arc(CX + side * 3.5, CY + 4, 1.8, 0, 2 * math.pi)
            ctx.set_source_rgb(*WHITE)
            ctx.fill_preserve()
            outline(ctx, 1.0)
    return picture.rgba()


def body_width_points():
    return 2 * R + 1.2


class MarkTest(unittest.TestCase):
    def test_the_mark_is_the_large_light_shape_on_the_body(self):
        cases = [
            # (what, the drawing, the width in points of what it finds as the mark, 0 for nothing)
            ("no mark", frame(), 0.0),
            ("without a mark the widest light thing is an eye", frame(eyes=True), 2 * 1.8 + 1.0),
            ("a small mark", frame(mark_width=0.45, eyes=True), 0.45 * 0.92 * R + 1.0),
            ("a large mark beside eyes", frame(mark_width=0.9, eyes=True), 0.9 * 0.92 * R + 1.0),
            ("a large circle", frame(mark_width=0.9, mark_shape="circle"), 0.9 * 0.94 * R + 1.0),
            ("a dark shape is no mark", frame(mark_width=0.9, mark_fill=(0.3, 0.3, 0.3)), 0.0),
            ("a shape off the body is no mark", frame(mark_width=0.5, mark_at=CY - R - 1.5), 0.0),
        ]
        for what, rgba, expected_points in cases:
            with self.subTest(what):
                measured = colour_check.measure(rgba).mark_width
                # within a pixel or so: the ends of a shape are partly covered pixels
                self.assertAlmostEqual(measured, expected_points / body_width_points(),
                                       delta=1.2 / SCALE / body_width_points())

    def test_a_third_of_the_width_splits_the_small_mark_from_the_large(self):
        self.assertLess(colour_check.measure(frame(mark_width=0.45)).mark_width, colour_check.MIN_MARK_WIDTH)
        self.assertGreater(colour_check.measure(frame(mark_width=0.9)).mark_width, colour_check.MIN_MARK_WIDTH)


class LightnessTest(unittest.TestCase):
    def test_the_body_reads_as_its_own_lightness_around_a_mark_and_eyes(self):
        for body in [(0.95, 0.24, 0.21), (0.32, 0.10, 0.50), (1.0, 0.92, 0.24), (0.97, 0.97, 1.0)]:
            with self.subTest(body=body):
                measured = colour_check.measure(frame(body, mark_width=0.9, eyes=True)).body_lightness
                self.assertAlmostEqual(measured, float(lightness(body)), delta=0.5)

    def test_lightness_of_known_colours(self):
        for rgb, expected in [((1.0, 1.0, 1.0), 100.0), ((0.0, 0.0, 0.0), 0.0), ((0.5, 0.5, 0.5), 53.39),
                              ((1.0, 0.0, 0.0), 53.24), ((0.0, 0.0, 1.0), 32.30)]:
            with self.subTest(rgb=rgb):
                self.assertAlmostEqual(float(lightness(rgb)), expected, delta=0.05)


if __name__ == "__main__":
    unittest.main()
