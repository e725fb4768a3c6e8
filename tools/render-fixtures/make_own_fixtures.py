#!/usr/bin/python3
"""Writes the small pictures and descriptions the render tests and the engine demo use.

Usage: make_own_fixtures.py [--help] OUT_DIR
Writes OUT_DIR/sheet (a sprite sheet in description formats 0, 1 and 3 and a broken one), OUT_DIR/fonts
(a bitmap font with kerning), OUT_DIR/particles (emitters with a texture file and an embedded one) and
OUT_DIR/sounds (a short WAV and the same sound as MP3, encoded with Debian's lame).
"""
import base64
import gzip
import math
import os
import struct
import subprocess
import sys
import wave
import zlib


def png(width, height, pixel):
    """PNG bytes of an RGBA picture; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
            '<plist version="1.0">\n' + body + '</plist>\n')


def value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return "<integer>%d</integer>" % v
    if isinstance(v, float):
        return "<real>%r</real>" % v
    if isinstance(v, dict):
        return "<dict>" + "".join("<key>%s</key>%s" % (k, value(x)) for k, x in v.items()) + "</dict>"
    if isinstance(v, list):
        return "<array>" + "".join(value(x) for x in v) + "</array>"
    return "<string>%s</string>" % v


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


# The sheet: 64 x 32 pixels. Cells: "red" 16x16 at (0,0); "green" 16x16 at (16,0); "blue" trimmed 12x10 at
# (32,0) from a 16x16 original; "turned" 8x16 packed turned at (48,0) as 16 wide 8 high: its left half (the
# picture's x < 4) is yellow and lies along the packed rect's top, its right half is white.
SHEET_W, SHEET_H = 64, 32


def sheet_pixel(x, y):
    if y < 16 and x < 16:
        return (255, 0, 0, 255)
    if y < 16 and x < 32:
        return (0, 255, 0, 255)
    if y < 10 and 32 <= x < 44:
        return (0, 0, 255, 255)
    if 48 <= x < 64 and y < 8:
        return (255, 255, 0, 255) if y < 4 else (255, 255, 255, 255)
    if y >= 16 and x < 16:
        return (255, 0, 255, 255) if (x // 4 + y // 4) % 2 else (0, 255, 255, 255)
    return (0, 0, 0, 0)


def sheet(out):
    write(os.path.join(out, "sheet", "sheet.png"), png(SHEET_W, SHEET_H, sheet_pixel))
    metadata = lambda fmt: {"format": fmt, "textureFileName": "sheet.png", "size": "{64,32}"}
    format0 = {
        "red.png": {"x": 0, "y": 0, "width": 16, "height": 16, "offsetX": 0, "offsetY": 0, "originalWidth": 16,
                    "originalHeight": 16},
        "blue.png": {"x": 32, "y": 0, "width": 12, "height": 10, "offsetX": -2.0, "offsetY": 3.0,
                     "originalWidth": 16, "originalHeight": 16},
    }
    write(os.path.join(out, "sheet", "format0.plist"), plist(value({"frames": format0, "metadata": metadata(0)})))
    format1 = {
        "red.png": {"frame": "{{0,0},{16,16}}", "offset": "{0,0}", "sourceSize": "{16,16}"},
        "green.png": {"frame": "{{16,0},{16,16}}", "offset": "{0,0}", "sourceSize": "{16,16}"},
    }
    write(os.path.join(out, "sheet", "format1.plist"), plist(value({"frames": format1, "metadata": metadata(1)})))
    format3 = {
        "red.png": {"textureRect": "{{0,0},{16,16}}", "spriteOffset": "{0,0}", "spriteSourceSize": "{16,16}",
                    "spriteSize": "{16,16}", "textureRotated": False, "aliases": ["alias-red.png"]},
        "blue.png": {"textureRect": "{{32,0},{12,10}}", "spriteOffset": "{-2,3}", "spriteSourceSize": "{16,16}",
                     "spriteSize": "{12,10}", "textureRotated": False, "aliases": []},
        "turned.png": {"textureRect": "{{48,0},{8,16}}", "spriteOffset": "{0,0}", "spriteSourceSize": "{8,16}",
                       "spriteSize": "{8,16}", "textureRotated": True, "aliases": []},
        "checker.png": {"textureRect": "{{0,16},{16,16}}", "spriteOffset": "{0,0}", "spriteSourceSize": "{16,16}",
                        "spriteSize": "{16,16}", "textureRotated": False, "aliases": []},
    }
    write(os.path.join(out, "sheet", "format3.plist"), plist(value({"frames": format3, "metadata": metadata(3)})))
    broken = {
        "good.png": {"frame": "{{0,0},{16,16}}", "offset": "{0,0}", "rotated": False, "sourceSize": "{16,16}"},
        "outside.png": {"frame": "{{60,0},{16,16}}", "offset": "{0,0}", "rotated": False, "sourceSize": "{16,16}"},
        "garbled.png": {"frame": "{{0,0},{sixteen,16}}", "offset": "{0,0}", "rotated": False},
        "notadict.png": "hello",
    }
    write(os.path.join(out, "sheet", "broken.plist"), plist(value({"frames": broken, "metadata": metadata(2)})))
    write(os.path.join(out, "sheet", "missingtexture.plist"),
          plist(value({"frames": format1, "metadata": {"format": 1, "textureFileName": "nothere.png"}})))


# The font: glyphs are solid rectangles on a 64 x 32 page so that layout can be checked by pixels too.
FONT_GLYPHS = [  # id, x, y, width, height, xoffset, yoffset, xadvance
    (65, 0, 0, 10, 12, 1, 4, 12),
    (86, 10, 0, 10, 12, 0, 4, 11),
    (32, 0, 0, 0, 0, 0, 0, 5),
    (241, 20, 0, 8, 14, 0, 2, 9),
    (105, 30, 0, 3, 12, 0, 4, 4),
]


def font(out):
    lines = ['info face="Test" size=20 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=1,1',
             "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1 packed=0",
             'page id=0 file="test.png"',
             "chars count=%d" % len(FONT_GLYPHS)]
    for g in FONT_GLYPHS:
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15" % g)
    lines += ["kernings count=1", "kerning first=65 second=86 amount=-3", ""]
    write(os.path.join(out, "fonts", "test.fnt"), "\n".join(lines))

    def pixel(x, y):
        inside = any(gx <= x < gx + w and gy <= y < gy + h for (_, gx, gy, w, h, _, _, _) in FONT_GLYPHS if w)
        return (255, 255, 255, 255) if inside else (0, 0, 0, 0)

    write(os.path.join(out, "fonts", "test.png"), png(64, 32, pixel))


def spark_pixel(x, y):
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    return (255, 255, 255, max(0, min(255, int(255 * (8 - d) / 4))))


def particles(out):
    spark = png(16, 16, spark_pixel)
    write(os.path.join(out, "particles", "spark.png"), spark)
    burst = {
        "maxParticles": 50, "angle": 90.0, "angleVariance": 180.0, "duration": 0.5,
        "blendFuncSource": 770, "blendFuncDestination": 1,
        "startColorRed": 1.0, "startColorGreen": 0.5, "startColorBlue": 0.25, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 0.5, "finishColorBlue": 0.25, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "startParticleSize": 16.0, "startParticleSizeVariance": 4.0, "finishParticleSize": 4.0,
        "finishParticleSizeVariance": 0.0,
        "sourcePositionx": 160.0, "sourcePositiony": 240.0, "sourcePositionVariancex": 2.0,
        "sourcePositionVariancey": 3.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 90.0, "rotationEndVariance": 0.0,
        "emitterType": 0, "gravityx": 0.0, "gravityy": -100.0, "speed": 120.0, "speedVariance": 20.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0, "rotationIsDir": False,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "textureFileName": "spark.png",
    }
    write(os.path.join(out, "particles", "burst.plist"), plist(value(burst)))
    embedded = dict(burst, duration=-1.0, textureFileName="not-shipped.png",
                    textureImageData=base64.b64encode(gzip.compress(spark, mtime=0)).decode("ascii"),
                    blendFuncSource=770, blendFuncDestination=771)
    write(os.path.join(out, "particles", "embedded.plist"), plist(value(embedded)))
    radius = dict(burst, emitterType=1, maxRadius=50.0, minRadius=10.0, rotatePerSecond=90.0, duration=-1.0,
                  positionType=1)
    write(os.path.join(out, "particles", "radius.plist"), plist(value(radius)))
    broken = dict(burst, textureFileName="nothere.png")
    write(os.path.join(out, "particles", "notexture.plist"), plist(value(broken)))


def sounds(out):
    """A 0.2 s fading tone; the MP3 keeps the upper-case extension some of the game's files have."""
    folder = os.path.join(out, "sounds")
    os.makedirs(folder, exist_ok=True)
    rate, count = 22050, 4410
    samples = b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate) * (1 - i / count)))
                       for i in range(count))
    with wave.open(os.path.join(folder, "bounce.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples)
    subprocess.run(["lame", "--quiet", os.path.join(folder, "bounce.wav"), os.path.join(folder, "pop.MP3")],
                   check=True)


def main(argv):
    if len(argv) == 2 and argv[1] == "--help":
        print(__doc__.strip())
        return 0
    if len(argv) != 2 or argv[1].startswith("-"):
        print("make_own_fixtures.py: give one output folder (see --help)", file=sys.stderr)
        return 2
    out = argv[1]
    sheet(out)
    font(out)
    particles(out)
    sounds(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
