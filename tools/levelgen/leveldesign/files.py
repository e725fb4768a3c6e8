"""The game's files: Levels/<name>.plist, ConfigData/shotCountsFile.plist and ConfigData/pointsThresholdFile.plist."""

import plistlib

from .catalogue import PREFIX
from .layout import Layout

LEVELS_FOLDER = "Levels"
CONFIG_FOLDER = "ConfigData"
SHOTS_FILE = "shotCountsFile.plist"
POINTS_FILE = "pointsThresholdFile.plist"
ENTRY_KEYS = {"BubbleGridIndices": dict, "BubbleTypeName": str, "BubbleIsLarge": bool}


class FileProblem(ValueError):
    pass


def config_key(number, name):
    """The game reads the level number between the first and the second underscore."""
    return f"{name[len(PREFIX):]}_{number}"


def game_files(levels):
    """Every file the levels make, as relative path -> property-list bytes."""
    files = {}
    for level in levels:
        files[f"{LEVELS_FOLDER}/{level.name}.plist"] = {"LevelName": level.name, "Bubbles": level.layout.entries()}
    files[f"{CONFIG_FOLDER}/{SHOTS_FILE}"] = {
        "InitialShotCounts": {config_key(level.number, level.name): level.shots for level in levels}}
    files[f"{CONFIG_FOLDER}/{POINTS_FILE}"] = {
        "PointThresholds": {config_key(level.number, level.name): level.thresholds for level in levels}}
    return {path: plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True) for path, value in files.items()}


def write_files(root, levels):
    for relative, data in game_files(levels).items():
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_bytes() != data:
            path.write_bytes(data)


def stale_files(root, levels):
    """Files under root that differ from what the generator makes now, or are missing."""
    stale = []
    for relative, data in game_files(levels).items():
        path = root / relative
        if not path.exists() or path.read_bytes() != data:
            stale.append(relative)
    return stale


def read_plist(path):
    try:
        with open(path, "rb") as stream:
            value = plistlib.load(stream)
    except (OSError, plistlib.InvalidFileException, ValueError) as error:
        raise FileProblem(f"{path}: cannot be read: {error}") from error
    if not isinstance(value, dict):
        raise FileProblem(f"{path}: the root is not a dictionary")
    return value


def read_level(root, name):
    """The layout of a level file, after checking its keys and entry format."""
    path = root / LEVELS_FOLDER / (name + ".plist")
    value = read_plist(path)
    if value.get("LevelName") != name:
        raise FileProblem(f"{path}: LevelName is {value.get('LevelName')!r}, not {name!r}")
    bubbles = value.get("Bubbles")
    if not isinstance(bubbles, list):
        raise FileProblem(f"{path}: no Bubbles array")
    listed = set()
    for position, entry in enumerate(bubbles):
        if not isinstance(entry, dict) or any(not isinstance(entry.get(key), kind) for key, kind in ENTRY_KEYS.items()):
            raise FileProblem(f"{path}: bubble entry {position} lacks a key or has one of the wrong type")
        indices = entry["BubbleGridIndices"]
        cell = (indices.get("RowIndex"), indices.get("ColumnIndex"))
        if not all(isinstance(part, int) and not isinstance(part, bool) for part in cell):
            raise FileProblem(f"{path}: bubble entry {position} has no integer RowIndex and ColumnIndex")
        if cell in listed:
            raise FileProblem(f"{path}: cell {cell} is listed twice")
        listed.add(cell)
    return Layout.from_entries(bubbles)


def read_config(root):
    """Shot counts and thresholds by level number, read the way the game reads them."""
    shots = read_plist(root / CONFIG_FOLDER / SHOTS_FILE).get("InitialShotCounts", {})
    points = read_plist(root / CONFIG_FOLDER / POINTS_FILE).get("PointThresholds", {})

    def by_number(table):
        return {int(key.split("_")[1]): value for key, value in table.items()}

    return by_number(shots), by_number(points)
