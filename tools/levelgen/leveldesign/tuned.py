"""The numbers levelbot tune measured for each level: the shots it starts with and its star thresholds.

tuned.tsv holds one line per level, "level shots one two three winRate" separated by tabs; lines starting with #
are comments. A level the table lacks keeps the estimate of tuning.py.
"""

from pathlib import Path

TUNED_FILE = Path(__file__).resolve().parent.parent / "tuned.tsv"


def read_tuned(path=TUNED_FILE):
    """level -> (shots, [one, two, three]); empty when there is no table."""
    if not path.exists():
        return {}
    table = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split()
        if len(fields) < 5:
            raise ValueError(f"{path} line {number}: not 'level shots one two three winRate'")
        level, shots, one, two, three = (int(field) for field in fields[:5])
        table[level] = (shots, [one, two, three])
    return table
