#!/usr/bin/env python3
"""Zambora's asset generator: draws one group of pictures for one art folder, or writes one group of root data.

  assetgen.py art GROUP --scale {1,2,4} --out FOLDER [--jpeg-tool PATH] [--font TTF] [--stamp FILE]
  assetgen.py root GROUP --out FOLDER [--lame PATH] [--stamp FILE]
  assetgen.py report FOLDER [--limit-mb N]
  assetgen.py colours ART_FOLDER
"""
import argparse
import importlib
import os
import sys

ART_GROUPS = ("characters", "cannon", "interface", "tutorials", "effects", "panels", "scenery", "map", "fonts")
ROOT_GROUPS = ("particles", "sounds", "music", "friends")


def _touch(path):
    if path:
        with open(path, "w") as stamp:
            stamp.write("done\n")


def _folder_size(folder):
    total = 0
    for root, _dirs, files in os.walk(folder):
        total += sum(os.path.getsize(os.path.join(root, f)) for f in files)
    return total


def report(args):
    parts = {}
    for name in sorted(os.listdir(args.folder)):
        path = os.path.join(args.folder, name)
        parts[name] = _folder_size(path) if os.path.isdir(path) else os.path.getsize(path)
    total = sum(parts.values())
    sizes = ", ".join(f"{name} {size / 1e6:.1f} MB" for name, size in parts.items())
    print(f"resources: {total / 1e6:.1f} MB ({sizes})")
    if parts.get("HD", 0) > args.limit_mb * 1e6:
        print(f"resources: HD is over {args.limit_mb} MB", file=sys.stderr)
        return 1
    return 0


def colours(args):
    import colour_check
    failures = colour_check.check(args.folder, sys.stdout)
    for failure in failures:
        print(f"colours: {failure}", file=sys.stderr)
    return 1 if failures else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    art = commands.add_parser("art", help="pictures, sheets and fonts of one art folder")
    art.add_argument("group", choices=ART_GROUPS)
    art.add_argument("--scale", type=int, choices=(1, 2, 4), required=True, help="pixels per point")
    art.add_argument("--out", required=True, help="the art folder (SD, HD or HDR)")
    art.add_argument("--jpeg-tool", help="zen_jpegcodec, for the JPEG groups")
    art.add_argument("--font", help="the bundled TrueType face, for the fonts group")
    art.add_argument("--stamp", help="file written when the group is complete")
    root = commands.add_parser("root", help="resolution-free data at the resource root")
    root.add_argument("group", choices=ROOT_GROUPS)
    root.add_argument("--out", required=True, help="the resource root")
    root.add_argument("--lame", help="the MP3 encoder, for sounds and music")
    root.add_argument("--hd-textures", help="the HD art folder's Particles/, copied next to the descriptions")
    root.add_argument("--stamp", help="file written when the group is complete")
    size = commands.add_parser("report", help="print the size of the resource tree")
    size.add_argument("folder")
    size.add_argument("--limit-mb", type=float, default=25.0, help="the most the HD folder may hold")
    legibility = commands.add_parser("colours", help="check that the pinata colours differ by shape and lightness")
    legibility.add_argument("folder", help="a built art folder (SD, HD or HDR)")
    args = parser.parse_args(argv)

    if args.command in ("report", "colours"):
        if not os.path.isdir(args.folder):
            parser.error(f"{args.folder} is not a folder")
        return report(args) if args.command == "report" else colours(args)
    if args.command == "art":
        module = importlib.import_module("group_" + args.group)
        module.build(args.scale, args.out, args)
    else:
        module = importlib.import_module("root_" + args.group)
        module.build(args.out, args)
    _touch(args.stamp)
    return 0


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    sys.exit(main(sys.argv[1:]))
