#!/usr/bin/env python3
"""Fails when an include in game/ points to a higher layer, or engine/ includes game/.

The layers, top to bottom, live in game/LAYERS; there are no exceptions.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/([A-Za-z0-9_]+)/[^"]*)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_layers(path):
    layers = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "layer" and len(words) == 2:
            layers.append(words[1])
        else:
            raise SystemExit(f"{path}:{number}: expected 'layer NAME'")
    return layers


def sources(root, top):
    for path in sorted((root / top).rglob("*")):
        if path.suffix in SOURCE_SUFFIXES and path.is_file():
            yield path


def check(root):
    layers = read_layers(root / "game" / "LAYERS")
    # Rank 0 is the top; a file may include its own rank or a larger one.
    rank = {name: i for i, name in enumerate(layers)}
    offences = []
    for top in ("game", "engine"):
        for path in sources(root, top):
            relative = path.relative_to(root).as_posix()
            parts = relative.split("/")
            if top == "game" and (len(parts) < 3 or parts[1] not in rank):
                if len(parts) >= 3:
                    offences.append(f"{relative}: folder '{parts[1]}' is not a layer in game/LAYERS")
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included, target = match.group(1), match.group(2)
                if top == "engine":
                    wrong = f"the engine includes the game library ({included})"
                elif target not in rank:
                    wrong = f"'{target}' is not a layer in game/LAYERS"
                elif rank[target] < rank[parts[1]]:
                    wrong = f"{parts[1]}/ includes the higher layer {target}/"
                else:
                    continue
                offences.append(f"{relative}:{number}: {line.strip()}: {wrong}")
    return offences


def main(argv):
    root = pathlib.Path(argv[1] if len(argv) > 1 else ".").resolve()
    offences = check(root)
    for offence in offences:
        print(offence)
    if offences:
        print(f"layercheck: {len(offences)} include(s) against the layers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
