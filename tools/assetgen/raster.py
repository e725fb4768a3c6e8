"""Pictures drawn in points at a pixel scale, and the files they become: PNG, .pvr.ccz and JPEG."""
import os
import struct
import subprocess
import tempfile
import zlib

import cairo
import numpy as np


class Picture:
    """A transparent Cairo surface of `width` x `height` points rendered at `scale` pixels per point."""

    def __init__(self, width, height, scale):
        self.width, self.height, self.scale = width, height, scale
        self.px_width = max(1, round(width * scale))
        self.px_height = max(1, round(height * scale))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.px_width, self.px_height)
        self.ctx = cairo.Context(self.surface)
        self.ctx.scale(self.px_width / width, self.px_height / height)

    def rgba(self):
        """Straight (not premultiplied) RGBA rows, top to bottom, with transparent pixels bled from their neighbours
        so that filtering at sprite edges never pulls in black."""
        self.surface.flush()
        stride = self.surface.get_stride()
        raw = np.frombuffer(self.surface.get_data(), dtype=np.uint8).reshape(self.px_height, stride)
        bgra = raw[:, : self.px_width * 4].reshape(self.px_height, self.px_width, 4).astype(np.float32)
        alpha = bgra[..., 3:4]
        rgb = np.where(alpha > 0, bgra[..., 2::-1] * 255.0 / np.maximum(alpha, 1.0), 0.0)
        out = np.empty((self.px_height, self.px_width, 4), dtype=np.uint8)
        out[..., :3] = np.clip(np.rint(rgb), 0, 255).astype(np.uint8)
        out[..., 3] = bgra[..., 3].astype(np.uint8)
        return bleed(out)


def bleed(rgba, passes=3):
    """Copies colour into fully transparent pixels from opaque neighbours (alpha stays 0)."""
    rgb = rgba[..., :3].astype(np.float32)
    known = rgba[..., 3] > 0
    for _ in range(passes):
        total = np.zeros_like(rgb)
        count = np.zeros(known.shape, dtype=np.float32)
        for dy, dx in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            shifted_known = np.roll(known, (dy, dx), axis=(0, 1))
            total += np.roll(rgb, (dy, dx), axis=(0, 1)) * shifted_known[..., None]
            count += shifted_known
        fill = (~known) & (count > 0)
        rgb[fill] = total[fill] / count[fill][:, None]
        known = known | fill
    out = rgba.copy()
    out[..., :3] = np.clip(np.rint(rgb), 0, 255).astype(np.uint8)
    return out


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bytes(rgba):
    """A PNG of straight RGBA rows; no time or text chunks, so equal pixels give equal bytes."""
    height, width = rgba.shape[:2]
    rows = np.zeros((height, width * 4 + 1), dtype=np.uint8)
    rows[:, 1:] = rgba.reshape(height, width * 4)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header) +
            _png_chunk(b"IDAT", zlib.compress(rows.tobytes(), 9)) + _png_chunk(b"IEND", b""))


def pvr_ccz_bytes(rgba):
    """A PVR version 3 RGBA8888 texture (straight alpha, one surface, no mipmaps) inside a zlib CCZ wrapper."""
    height, width = rgba.shape[:2]
    pixel_format = bytes([ord("r"), ord("g"), ord("b"), ord("a"), 8, 8, 8, 8])
    header = struct.pack("<II8sIIIIIIIII", 0x03525650, 0, pixel_format, 0, 0, height, width, 1, 1, 1, 1, 0)
    pvr = header + np.ascontiguousarray(rgba).tobytes()
    return b"CCZ!" + struct.pack(">HHII", 0, 2, 0, len(pvr)) + zlib.compress(pvr, 9)


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def write_png(path, picture):
    write_file(path, png_bytes(picture.rgba()))


def write_pvr_ccz(path, picture):
    write_file(path, pvr_ccz_bytes(picture.rgba()))


def write_jpeg(path, picture, jpeg_tool, quality=86):
    """Flattens the picture on white and encodes it with our JPEG codec program."""
    rgba = picture.rgba().astype(np.float32)
    alpha = rgba[..., 3:4] / 255.0
    rgb = np.clip(np.rint(rgba[..., :3] * alpha + 255.0 * (1.0 - alpha)), 0, 255).astype(np.uint8)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.NamedTemporaryFile(suffix=".ppm", dir=os.path.dirname(path)) as ppm:
        ppm.write(b"P6\n%d %d\n255\n" % (rgb.shape[1], rgb.shape[0]) + rgb.tobytes())
        ppm.flush()
        subprocess.run([jpeg_tool, "encode", ppm.name, path, str(quality)], check=True)


def read_pvr_ccz(path):
    """RGBA rows of a file written by pvr_ccz_bytes."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:4] != b"CCZ!":
        raise ValueError(f"{path}: not a CCZ file")
    pvr = zlib.decompress(data[16:])
    version, _, _, _, _, height, width = struct.unpack("<II8sIIII", pvr[:32])
    if version != 0x03525650:
        raise ValueError(f"{path}: not a PVR v3 texture")
    return np.frombuffer(pvr[52:52 + width * height * 4], dtype=np.uint8).reshape(height, width, 4)


def read_png(path):
    """RGBA rows of any PNG Cairo can read."""
    surface = cairo.ImageSurface.create_from_png(path)
    picture = Picture(surface.get_width(), surface.get_height(), 1)
    picture.ctx.set_source_surface(surface, 0, 0)
    picture.ctx.paint()
    return picture.rgba()


def read_jpeg(path, jpeg_tool):
    with tempfile.TemporaryDirectory() as folder:
        ppm_path = os.path.join(folder, "decoded.ppm")
        subprocess.run([jpeg_tool, "decode", path, ppm_path], check=True)
        with open(ppm_path, "rb") as ppm:
            data = ppm.read()
    parts = data.split(b"\n", 3)
    width, height = (int(v) for v in parts[1].split())
    rgb = np.frombuffer(parts[3], dtype=np.uint8).reshape(height, width, 3)
    rgba = np.full((height, width, 4), 255, dtype=np.uint8)
    rgba[..., :3] = rgb
    return rgba
