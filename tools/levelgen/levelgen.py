#!/usr/bin/python3
"""levelgen: writes, checks and shows the 184 levels of the game with their shot counts and star thresholds."""

import argparse
import sys
from pathlib import Path

from leveldesign import curve, files, rules, teaching
from leveldesign.builder import DesignError
from leveldesign.catalogue import NAMES, mood_of, mood_problems
from leveldesign.layout import LayoutError
from leveldesign.levels import all_levels, make_level
from leveldesign.tutorials import TUTORIAL_TEXTS

BAD_INPUT = 2
# Every level file is named testLevel_<name>.plist; the table prints <name>.
FILE_PREFIX = "testLevel_"
FILE_SUFFIX = ".plist"
DEFAULT_ROOT = Path(__file__).resolve().parent.parent.parent / "assets" / "data"
MOODS_FILE = Path(__file__).resolve().parent / "moods.tsv"

DESCRIPTION = """Writes, checks and shows the game's levels.

  write   builds every level (hand-drawn ones from handmade/, the others from leveldesign/catalogue.py),
          writes ROOT/Levels/<name>.plist, ROOT/ConfigData/shotCountsFile.plist and
          ROOT/ConfigData/pointsThresholdFile.plist (shots and stars from tuned.tsv where it has the level),
          and moods.tsv beside this program, and prints the table of levels
  check   reads those files back, checks every level rule, prints the table; exit status 1 on a broken rule
  verify  exit status 1 when a file under ROOT, or moods.tsv, differs from what write would make (a hand
          edit of a generated file, or a generator change not written out)
  show    prints one level in the text form that handmade/ files use: by number, by the name the table
          prints (HeartPunch) or by file name (testLevel_HeartPunch, testLevel_HeartPunch.plist)

The output is the same on every run: every level has its own fixed random seeds."""


def table_line(number, name, layout, shots, stars):
    specials = rules.special_counts(layout)
    special_text = ", ".join(f"{kind} {count}" for kind, count in sorted(specials.items())) or "-"
    return (f"{number:>3}  {name.removeprefix(FILE_PREFIX):<24} {mood_of(number) or '':<4}  "
            f"rows {layout.row_count():>2}  "
            f"colours {len(rules.colours_of(layout))}  goals {len(layout.goals)}  cells {len(layout.cells()):>3}  "
            f"shots {shots:>2}  stars {'/'.join(str(star) for star in stars):<17}  specials {special_text}")


def level_problems(number, layout):
    return rules.problems(number, layout) + teaching.problems(number, layout)


def moods_text():
    """The level moods the bot's difficulty curve reads: hard, easy (a breather) or - ."""
    lines = ["# level\tmood (written by levelgen.py write from leveldesign/catalogue.py; levelbot reads it)"]
    lines += [f"{number}\t{mood_of(number) or '-'}" for number in range(1, curve.LEVEL_COUNT + 1)]
    return "\n".join(lines) + "\n"


def command_write(arguments):
    levels = all_levels()
    files.write_files(arguments.root, levels)
    if not MOODS_FILE.exists() or MOODS_FILE.read_text(encoding="utf-8") != moods_text():
        MOODS_FILE.write_text(moods_text(), encoding="utf-8")
    for level in levels:
        print(table_line(level.number, level.name, level.layout, level.shots, level.thresholds))
    return 0


def command_verify(arguments):
    stale = files.stale_files(arguments.root, all_levels())
    if not MOODS_FILE.exists() or MOODS_FILE.read_text(encoding="utf-8") != moods_text():
        stale.append(MOODS_FILE.name)
    for relative in stale:
        print(f"{relative} differs from what the generator makes; run levelgen.py write")
    return 1 if stale else 0


def command_check(arguments):
    broken = 0
    try:
        shots, points = files.read_config(arguments.root)
    except (files.FileProblem, ValueError, IndexError) as error:
        print(f"levelgen: {error}", file=sys.stderr)
        return 1
    for number, name in enumerate(NAMES, start=1):
        try:
            layout = files.read_level(arguments.root, name)
        except files.FileProblem as error:
            print(f"level {number}: {error}")
            broken += 1
            continue
        stars = points.get(number, [])
        found = level_problems(number, layout)
        if not isinstance(shots.get(number), int) or shots[number] <= 0:
            found.append("no shot count")
        if len(stars) != 3 or sorted(set(stars)) != stars:
            found.append(f"star thresholds {stars} are not three rising numbers")
        print(table_line(number, name, layout, shots.get(number, 0), stars))
        for problem in found:
            print(f"level {number}: {problem}")
        broken += bool(found)
    for problem in mood_problems():
        print(problem)
        broken += 1
    print(f"{curve.LEVEL_COUNT - broken} of {curve.LEVEL_COUNT} levels obey every rule")
    return 1 if broken else 0


def level_number(text):
    """A level by number, by the name the table prints (HeartPunch) or by its file name, with or without .plist."""
    if text.isdigit() and 1 <= int(text) <= curve.LEVEL_COUNT:
        return int(text)
    name = text.removesuffix(FILE_SUFFIX)
    for candidate in (name, FILE_PREFIX + name):
        if candidate in NAMES:
            return NAMES.index(candidate) + 1
    raise argparse.ArgumentTypeError(f"no level {text!r}: give 1 to {curve.LEVEL_COUNT}, a name as the table prints "
                                     f"it (HeartPunch) or a file name (testLevel_HeartPunch.plist)")


def command_show(arguments):
    level = make_level(arguments.level)
    print("# " + table_line(level.number, level.name, level.layout, level.shots, level.thresholds))
    for text in TUTORIAL_TEXTS.get(level.number, []):
        print(f"# tutorial: {text}")
    print(level.layout.to_text(), end="")
    return 0


def folder(text):
    path = Path(text)
    if path.exists() and not path.is_dir():
        raise argparse.ArgumentTypeError(f"{text} is not a folder")
    return path


def existing_folder(text):
    path = folder(text)
    if not path.is_dir():
        raise argparse.ArgumentTypeError(f"{text} is not a folder")
    return path


def main():
    parser = argparse.ArgumentParser(prog="levelgen", description=DESCRIPTION,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    for name, handler, root_type in (("write", command_write, folder), ("check", command_check, existing_folder),
                                     ("verify", command_verify, existing_folder)):
        sub = commands.add_parser(name, help=f"{name} the game files")
        sub.add_argument("--root", type=root_type, default=DEFAULT_ROOT,
                         help="the resource folder that holds Levels/ and ConfigData/ (default: assets/data)")
        sub.set_defaults(handler=handler)
    show = commands.add_parser("show", help="print one level as text")
    show.add_argument("level", type=level_number,
                      help="level number 1 to 184, its name as the table prints it, or its file name")
    show.set_defaults(handler=command_show)
    arguments = parser.parse_args()
    try:
        return arguments.handler(arguments)
    except (DesignError, LayoutError, FileNotFoundError) as error:
        print(f"levelgen: {error}", file=sys.stderr)
        return BAD_INPUT


if __name__ == "__main__":
    sys.exit(main())
