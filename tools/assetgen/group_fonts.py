"""Bitmap fonts in the AngelCode text format (.fnt and one PNG page each), drawn from the bundled rounded face:
white letters with the stroke colour their names say. The number in a name is the size in HD pixels."""
import math
import os
import subprocess
import sys

import cairo

from raster import Picture, png_bytes, write_file

FONTS = {
    "arialTealStroke-96": (96, (0.0, 0.55, 0.6)),
    "arialTealStroke-48": (48, (0.0, 0.55, 0.6)),
    "arialOrangeStroke-48": (48, (0.95, 0.42, 0.05)),
    "arialRedStroke-32": (32, (0.85, 0.1, 0.12)),
    "arialRedStroke-96": (96, (0.85, 0.1, 0.12)),
}
FAMILY = "Comfortaa"
# Printable ASCII and the Spanish letters and marks the texts use.
CHARACTERS = [chr(c) for c in range(32, 127)] + list("ñÑáéíóúÁÉÍÓÚüÜ¡¿")
SPACING = 2


def check_face(font_path):
    """The toy font API finds faces through fontconfig; make sure it gives the bundled file, not a fallback."""
    found = subprocess.run(["fc-match", "-f", "%{file}", f"{FAMILY}:bold"], capture_output=True, text=True).stdout
    if not font_path or os.path.realpath(found) != os.path.realpath(font_path):
        print(f"assetgen: fontconfig gives {found or 'nothing'} for {FAMILY} Bold, expected {font_path}",
              file=sys.stderr)
        sys.exit(2)


def _select(ctx, px):
    ctx.select_font_face(FAMILY, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(px)
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    ctx.set_font_options(options)


def _glyph_boxes(px, stroke):
    probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_ARGB32, 4, 4))
    _select(probe, px)
    pad = int(math.ceil(stroke / 2 + 1))
    boxes = {}
    for ch in CHARACTERS:
        ext = probe.text_extents(ch)
        if ext.width == 0 or ext.height == 0:
            boxes[ch] = (0, 0, 0, 0, ext.x_advance)
            continue
        x0 = math.floor(ext.x_bearing) - pad
        y0 = math.floor(ext.y_bearing) - pad
        x1 = math.ceil(ext.x_bearing + ext.width) + pad
        y1 = math.ceil(ext.y_bearing + ext.height) + pad
        boxes[ch] = (x0, y0, x1 - x0, y1 - y0, ext.x_advance)
    return boxes, probe.font_extents()


def _pack(boxes):
    area = sum((b[2] + SPACING) * (b[3] + SPACING) for b in boxes.values())
    width = 64
    while width * width < area * 1.25:
        width *= 2
    places, x, y, shelf = {}, SPACING, SPACING, 0
    for ch in sorted(boxes, key=lambda c: (-boxes[c][3], ord(c))):
        w, h = boxes[ch][2], boxes[ch][3]
        if x + w + SPACING > width:
            x, y, shelf = SPACING, y + shelf + SPACING, 0
        places[ch] = (x, y)
        x += w + SPACING
        shelf = max(shelf, h)
    height = (y + shelf + SPACING + 3) // 4 * 4
    return places, width, height


def write_font(folder, name, hd_size, colour, scale):
    px = hd_size * scale / 2
    stroke = max(1.5, px * 0.18)
    boxes, (ascent, descent, line_height, _, _) = _glyph_boxes(px, stroke)
    places, width, height = _pack(boxes)
    page = Picture(width, height, 1)
    ctx = page.ctx
    _select(ctx, px)
    base = round(ascent + stroke / 2)
    lines = []
    for ch in sorted(CHARACTERS, key=ord):
        x0, y0, w, h, advance = boxes[ch]
        px_x, px_y = places[ch]
        if w and h:
            ctx.move_to(px_x - x0, px_y - y0)
            ctx.text_path(ch)
            ctx.set_source_rgb(*colour)
            ctx.set_line_width(stroke)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
            g = cairo.LinearGradient(0, px_y, 0, px_y + h)
            g.add_color_stop_rgb(0, 1, 1, 1)
            g.add_color_stop_rgb(1, *(0.88 + 0.12 * c for c in colour))
            ctx.set_source(g)
            ctx.fill()
        lines.append(f"char id={ord(ch)} x={px_x if w else 0} y={px_y if h else 0} width={w} height={h} "
                     f"xoffset={x0} yoffset={base + y0 if h else 0} xadvance={round(advance + stroke * 0.5)} "
                     f"page=0 chnl=15")
    page_name = name + ".png"
    header = [
        f'info face="{FAMILY}" size={round(px)} bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f"padding=0,0,0,0 spacing={SPACING},{SPACING} outline={round(stroke / 2)}",
        f"common lineHeight={round(line_height + stroke)} base={base} scaleW={width} scaleH={height} pages=1 "
        f"packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0",
        f'page id=0 file="{page_name}"',
        f"chars count={len(CHARACTERS)}",
    ]
    write_file(os.path.join(folder, name + ".fnt"), ("\n".join(header + lines + ["kernings count=0"]) + "\n").encode())
    write_file(os.path.join(folder, page_name), png_bytes(page.rgba()))


def build(scale, folder, options):
    check_face(options.font)
    for name, (size, colour) in FONTS.items():
        write_font(folder, name, size, colour, scale)
