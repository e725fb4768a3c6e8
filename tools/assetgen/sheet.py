"""Sprite sheets: frames packed into one atlas, written as a format-3 property list and a .pvr.ccz texture, and
read back."""
import math
import os
import plistlib
import re

import numpy as np

from raster import pvr_ccz_bytes, read_pvr_ccz, write_file

PADDING = 2


def _rect(text):
    x, y, w, h = (int(v) for v in re.findall(r"-?\d+", text))
    return x, y, w, h


def read(folder, name):
    """The frames of the sheet `name` (its .plist and atlas in `folder`), name -> RGBA rows, in name order."""
    with open(os.path.join(folder, name + ".plist"), "rb") as source:
        description = plistlib.load(source)
    atlas = read_pvr_ccz(os.path.join(folder, description["metadata"]["textureFileName"]))
    frames = {}
    for frame in sorted(description["frames"]):
        x, y, w, h = _rect(description["frames"][frame]["textureRect"])
        frames[frame] = atlas[y:y + h, x:x + w]
    return frames


class Sheet:
    """Frames added by name; `write` packs them on shelves (tallest first) without rotation or trimming."""

    def __init__(self, name):
        self.name = name
        self.frames = {}

    def add(self, frame_name, picture):
        if frame_name in self.frames:
            raise ValueError(f"{self.name}: frame {frame_name} added twice")
        self.frames[frame_name] = picture.rgba()

    def _pack(self):
        order = sorted(self.frames, key=lambda n: (-self.frames[n].shape[0], -self.frames[n].shape[1], n))
        area = sum((f.shape[0] + PADDING) * (f.shape[1] + PADDING) for f in self.frames.values())
        widest = max(f.shape[1] for f in self.frames.values()) + PADDING
        width = max(widest, int(math.ceil(math.sqrt(area * 1.1))))
        width = (width + 3) // 4 * 4
        places, x, y, shelf = {}, PADDING, PADDING, 0
        for name in order:
            h, w = self.frames[name].shape[:2]
            if x + w + PADDING > width:
                x, y, shelf = PADDING, y + shelf + PADDING, 0
            places[name] = (x, y)
            x += w + PADDING
            shelf = max(shelf, h)
        return places, width, y + shelf + PADDING

    def write(self, folder):
        places, width, height = self._pack()
        atlas = np.zeros((height, width, 4), dtype=np.uint8)
        frames = {}
        for name, (x, y) in places.items():
            image = self.frames[name]
            h, w = image.shape[:2]
            atlas[y:y + h, x:x + w] = image
            frames[name] = {
                "textureRect": f"{{{{{x},{y}}},{{{w},{h}}}}}",
                "textureRotated": False,
                "spriteOffset": "{0,0}",
                "spriteSize": f"{{{w},{h}}}",
                "spriteSourceSize": f"{{{w},{h}}}",
            }
        texture = self.name + ".pvr.ccz"
        description = {
            "frames": frames,
            "metadata": {
                "format": 3,
                "textureFileName": texture,
                "realTextureFileName": texture,
                "size": f"{{{width},{height}}}",
                "pixelFormat": "RGBA8888",
                "premultiplyAlpha": False,
            },
        }
        write_file(os.path.join(folder, texture), pvr_ccz_bytes(atlas))
        write_file(os.path.join(folder, self.name + ".plist"), plistlib.dumps(description, sort_keys=True))
