#!/usr/bin/env python3
"""Renders every frame of every sheet, every standalone picture, font page and particle texture of an art folder,
labelled, into one PNG for review. --grey renders it in grey scale to check that colours differ in lightness.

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
from raster import png_bytes, read_jpeg, read_png, read_pvr_ccz, write_file  # noqa: E402

CELL = 120
LABEL = 18
MAX_PICTURE = 360


def _rect(text):
    x, y, w, h = (int(v) for v in re.findall(r"-?\d+", text))
    return x, y, w, h


def collect(folder, jpeg_tool):
    """(section, label, rgba) for everything in the folder, sheets first, in name order."""
    items = []
    names = sorted(os.listdir(folder))
    atlases = set()
    for name in names:
        if not name.endswith(".plist"):
            continue
        with open(os.path.join(folder, name), "rb") as source:
            sheet = plistlib.load(source)
        texture = sheet["metadata"]["textureFileName"]
        atlases.add(texture)
        atlas = read_pvr_ccz(os.path.join(folder, texture))
        for frame in sorted(sheet["frames"]):
            x, y, w, h = _rect(sheet["frames"][frame]["textureRect"])
            items.append((name, frame, atlas[y:y + h, x:x + w]))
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
    surface.flush()
    stride = surface.get_stride()
    raw = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(height, stride)[:, : width * 4]
    bgra = raw.reshape(height, width, 4)
    out = np.empty((height, width, 4), dtype=np.uint8)
    out[..., :3] = bgra[..., 2::-1]
    out[..., 3] = 255
    return out


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="an art folder of the resource tree (SD, HD or HDR)")
    parser.add_argument("out", help="the PNG to write")
    parser.add_argument("--jpeg-tool", help="zen_jpegcodec, to show the JPEG pictures")
    parser.add_argument("--grey", action="store_true", help="render in grey scale (luma)")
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
    if args.grey:
        luma = np.rint(image[..., :3].astype(np.float32) @ np.array([0.299, 0.587, 0.114])).astype(np.uint8)
        image[..., 0] = image[..., 1] = image[..., 2] = luma
    write_file(args.out, png_bytes(image))
    print(f"contact sheet: {len(items)} items, {image.shape[1]}x{image.shape[0]} -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
