#!/usr/bin/env python3
"""Renders every frame of every sheet, every standalone picture, font page and particle texture of an art folder,
labelled, into one PNG for review. Unless --only picks items, the sheet opens with the colour pieces as drawn and
as protanopes, deuteranopes and tritanopes see them. --grey renders it all in grey of equal luminance, to check
that colours differ in lightness.

  contact_sheet.py FOLDER OUT.png [--jpeg-tool PATH] [--grey] [--only SUBSTRING]
"""
import argparse
import math
import os
import plistlib
import re
import subprocess
import sys
import zlib

import cairo
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import colour_check  # noqa: E402
import sheet  # noqa: E402
import vision  # noqa: E402
from raster import png_bytes, read_jpeg, read_png, read_pvr_ccz, write_file  # noqa: E402
from style import COLOUR_NAMES  # noqa: E402

CELL = 120
LABEL = 18
MAX_PICTURE = 360


def collect(folder, jpeg_tool):
    """(section, label, rgba) for everything in the folder, sheets first, in name order."""
    items = []
    names = sorted(os.listdir(folder))
    atlases = set()
    for name in names:
        if not name.endswith(".plist"):
            continue
        sheet_name = name[:-len(".plist")]
        atlases.add(sheet_name + ".pvr.ccz")
        items.extend((name, frame, rgba) for frame, rgba in sheet.read(folder, sheet_name).items())
    for name in names:
        path = os.path.join(folder, name)
        if name.endswith(".pvr.ccz") and name not in atlases:
            items.append(("pictures", name, read_pvr_ccz(path)))
        elif name.endswith(".jpg") and jpeg_tool:
            items.append(("pictures", name, read_jpeg(path, jpeg_tool)))
        elif name.endswith(".fnt"):
            items.append(("fonts", name, font_sample(folder, name)))
    particles = os.path.join(folder, "Particles")
    if os.path.isdir(particles):
        for name in sorted(os.listdir(particles)):
            items.append(("particle textures", name, read_png(os.path.join(particles, name))))
    sections = list(dict.fromkeys(section for section, _, _ in items))
    return sorted(items, key=lambda item: sections.index(item[0]))


SAMPLE = ["Zambora: Piñatas!", "LET'S PARTY! 1,234"]


def font_sample(folder, name):
    """Sets two sample lines with the font's own metrics, the way the game's labels will."""
    chars, common, page_file = {}, {}, None
    with open(os.path.join(folder, name), encoding="utf-8") as source:
        for line in source:
            tag, _, rest = line.partition(" ")
            fields = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', rest))
            if tag == "char":
                chars[int(fields["id"])] = {k: int(v) for k, v in fields.items()}
            elif tag == "common":
                common = {k: int(v) for k, v in fields.items()}
            elif tag == "page":
                page_file = fields["file"].strip('"')
    page = read_png(os.path.join(folder, page_file))
    line_height = common["lineHeight"]
    width = max(sum(chars.get(ord(c), chars[32])["xadvance"] for c in line) for line in SAMPLE) + line_height
    out = np.zeros((line_height * len(SAMPLE) + 4, width, 4), dtype=np.uint8)
    for row, line in enumerate(SAMPLE):
        pen = 4
        for c in line:
            g = chars.get(ord(c), chars[32])
            if g["width"] and g["height"]:
                x0, y0 = pen + g["xoffset"], row * line_height + g["yoffset"]
                glyph = page[g["y"]:g["y"] + g["height"], g["x"]:g["x"] + g["width"]]
                region = out[max(0, y0):y0 + g["height"], max(0, x0):x0 + g["width"]]
                glyph = glyph[max(0, -y0):max(0, -y0) + region.shape[0], max(0, -x0):max(0, -x0) + region.shape[1]]
                keep = glyph[..., 3:4] >= region[..., 3:4]
                region[...] = np.where(keep, glyph, region)
            pen += g["xadvance"]
    return out


def _surface_of(rgba):
    h, w = rgba.shape[:2]
    data = np.zeros((h, w, 4), dtype=np.uint8)
    a = rgba[..., 3:4].astype(np.float32) / 255.0
    data[..., :3] = np.rint(rgba[..., 2::-1].astype(np.float32) * a).astype(np.uint8)
    data[..., 3] = rgba[..., 3]
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    buffer = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    buffer[:, : w * 4] = data.reshape(h, w * 4)
    surface.mark_dirty()
    return surface


def _checker(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.66, 0.68, 0.74)
    ctx.fill()
    ctx.set_source_rgb(0.58, 0.6, 0.67)
    step = 10
    for j in range(int(h // step) + 1):
        for i in range(int(w // step) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * step, y + j * step, min(step, w - i * step), min(step, h - j * step))
    ctx.fill()


TITLE = 40


def render(items, columns, zoom=1.0):
    """Sections one under another, each a title bar and rows of cells; big pictures span several cells."""
    placed, y, col, row_height, last_section = [], 0, 0, 0, None
    for section, label, rgba in items:
        h, w = rgba.shape[:2]
        fit = min(zoom, MAX_PICTURE / max(w, h))
        cw = min(columns, max(1, math.ceil((w * fit + 6) / CELL)))
        fit = min(fit, (cw * CELL - 6) / w)
        ch = max(1, math.ceil((h * fit + 6) / CELL))
        if section != last_section:
            y += row_height * (CELL + LABEL)
            placed.append(("title", section, y))
            y, col, row_height, last_section = y + TITLE, 0, 0, section
        if col + cw > columns:
            y, col, row_height = y + row_height * (CELL + LABEL), 0, 0
        placed.append(("item", (label, rgba, fit, cw, ch), (col * CELL, y)))
        col += cw
        row_height = max(row_height, ch)
    width, height = columns * CELL, y + row_height * (CELL + LABEL)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    for kind, payload, where in placed:
        if kind == "title":
            ctx.rectangle(0, where + 3, width, TITLE - 6)
            ctx.set_source_rgb(0.2, 0.2, 0.3)
            ctx.fill()
            ctx.set_font_size(22)
            ctx.move_to(12, where + TITLE / 2 + 8)
            ctx.set_source_rgb(1, 1, 1)
            ctx.show_text(payload)
            continue
        label, rgba, fit, cw, chh = payload
        x0, y0 = where
        box_w, box_h = cw * CELL - 6, chh * (CELL + LABEL) - LABEL - 6
        _checker(ctx, x0 + 3, y0 + 3, box_w, box_h)
        h, w = rgba.shape[:2]
        ctx.save()
        ctx.translate(x0 + 3 + (box_w - w * fit) / 2, y0 + 3 + (box_h - h * fit) / 2)
        ctx.scale(fit, fit)
        ctx.set_source_surface(_surface_of(rgba), 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_font_size(10.5)
        ctx.set_source_rgb(0.1, 0.1, 0.15)
        text = f"{label} {w}x{h}"
        while ctx.text_extents(text).x_advance > cw * CELL - 4 and len(text) > 4:
            text = text[:-2] + "…"
        ctx.move_to(x0 + 3, y0 + chh * (CELL + LABEL) - 7)
        ctx.show_text(text)
    return _pixels(surface)


def _pixels(surface):
    """Opaque RGBA rows of a painted surface."""
    surface.flush()
    width, height = surface.get_width(), surface.get_height()
    raw = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(height, surface.get_stride())[:, : width * 4]
    bgra = raw.reshape(height, width, 4)
    out = np.empty((height, width, 4), dtype=np.uint8)
    out[..., :3] = bgra[..., 2::-1]
    out[..., 3] = 255
    return out


VIEWS = ("as drawn", "protanopia", "deuteranopia", "tritanopia")
VIEW_LABEL = 150
GAP = 14


def _vision_pieces(folder):
    """Two lines of what a player must tell apart by colour: the seven colours' pinatas, then their trapped fish,
    candies and aim arrows; the goal pinatas and the cannon's fronts."""
    sheets = {}

    def frame(sheet_name, frame_name):
        if sheet_name not in sheets:
            sheets[sheet_name] = sheet.read(folder, sheet_name)
        return sheets[sheet_name][frame_name]

    colours = colour_check.SEVEN
    first = [[frame(*colour_check.idle_frame(c)) for c in colours],
             [frame("pinatas", f"divize-{c}-trapped.png") for c in COLOUR_NAMES],
             [frame("candies", f"candy-{c}-idle.png") for c in COLOUR_NAMES],
             [frame("aimArrows", f"aimArrow-{c.capitalize()}.png") for c in colours]]
    second = [[frame("goalpinatas", f"divize-goal-{c}-idle.png") for c in COLOUR_NAMES],
              [frame("cannon", f"cannonFront-{c}.png") for c in COLOUR_NAMES + ["rainbow"]]]
    return first, second


def _line(ctx, groups, y):
    """Paints groups of pictures side by side from the label column on, bottoms aligned; returns the height."""
    height = max(p.shape[0] for group in groups for p in group)
    x = VIEW_LABEL
    for group in groups:
        for picture in group:
            h, w = picture.shape[:2]
            ctx.set_source_surface(_surface_of(picture), x, y + height - h)
            ctx.paint()
            x += w + 2
        x += GAP
    return height


def vision_block(folder, width):
    """The colour pieces as drawn and as the three kinds of dichromat see them (vision.DICHROMACY), one band each,
    on a plain mid-tone like the level's sky."""
    first, second = _vision_pieces(folder)
    band_height = GAP + max(p.shape[0] for g in first for p in g) + GAP + max(p.shape[0] for g in second for p in g)
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, band_height + GAP)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.55, 0.72, 0.86)
    ctx.paint()
    y = GAP
    y += _line(ctx, first, y) + GAP
    _line(ctx, second, y)
    band = _pixels(surface)
    bands = [band if view == "as drawn" else vision.simulate(band, view) for view in VIEWS]
    block = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, TITLE + len(bands) * band.shape[0])
    ctx = cairo.Context(block)
    ctx.rectangle(0, 3, width, TITLE - 6)
    ctx.set_source_rgb(0.2, 0.2, 0.3)
    ctx.fill()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(22)
    ctx.move_to(12, TITLE / 2 + 8)
    ctx.set_source_rgb(1, 1, 1)
    ctx.show_text("colour vision (Machado et al. 2009, full severity)")
    for i, (view, pixels) in enumerate(zip(VIEWS, bands)):
        top = TITLE + i * band.shape[0]
        ctx.set_source_surface(_surface_of(pixels), 0, top)
        ctx.paint()
        ctx.set_font_size(15)
        ctx.move_to(12, top + band.shape[0] / 2)
        ctx.set_source_rgb(0.1, 0.1, 0.15)
        ctx.show_text(view)
    return _pixels(block)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="an art folder of the resource tree (SD, HD or HDR)")
    parser.add_argument("out", help="the PNG to write")
    parser.add_argument("--jpeg-tool", help="zen_jpegcodec, to show the JPEG pictures")
    parser.add_argument("--grey", action="store_true", help="render in grey of equal luminance")
    parser.add_argument("--only", help="keep items whose section or name contains this text")
    parser.add_argument("--columns", type=int, default=16)
    parser.add_argument("--zoom", type=float, default=1.0, help="magnify small items up to this factor")
    args = parser.parse_args(argv)
    if not os.path.isdir(args.folder):
        parser.error(f"{args.folder} is not a folder")
    try:
        items = collect(args.folder, args.jpeg_tool)
    except (OSError, ValueError, KeyError, IndexError, zlib.error, plistlib.InvalidFileException,
            subprocess.CalledProcessError) as error:
        print(f"contact_sheet: cannot read {args.folder}: {error}", file=sys.stderr)
        return 2
    if args.only:
        items = [i for i in items if args.only in i[0] or args.only in i[1]]
    if not items:
        parser.error("nothing to show")
    image = render(items, args.columns, args.zoom)
    if not args.only:
        try:
            image = np.concatenate([vision_block(args.folder, image.shape[1]), image])
        except (OSError, KeyError, zlib.error, plistlib.InvalidFileException) as error:
            print(f"contact_sheet: cannot read the colour pieces of {args.folder}: {error}", file=sys.stderr)
            return 2
    if args.grey:
        image = vision.grey(image)
    write_file(args.out, png_bytes(image))
    print(f"contact sheet: {len(items)} items, {image.shape[1]}x{image.shape[0]} -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
