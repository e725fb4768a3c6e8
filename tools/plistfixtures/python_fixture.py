"""Writes python.plist and python-utf16.plist with plistlib (see make_fixtures.sh)."""
import datetime
import pathlib
import plistlib
import sys

USAGE = "usage: python_fixture.py OUT_FOLDER (an existing folder; make_fixtures.sh runs this)"
if sys.argv[1:] == ["--help"]:
    print(USAGE)
    sys.exit(0)
if len(sys.argv) != 2 or not pathlib.Path(sys.argv[1]).is_dir():
    print(USAGE, file=sys.stderr)
    sys.exit(2)
out = pathlib.Path(sys.argv[1])

everything = {
    "levelNumber": 12,
    "negative": -2147483648,
    "beyondInt": 3000000000,
    "beyondUnsigned": 2**40,
    "largest": 2**64 - 1,
    "smallest": -(2**63),
    "ratio": 0.1,
    "tiny": 5e-324,
    "infinite": float("inf"),
    "negativeInfinite": float("-inf"),
    "notANumber": float("nan"),
    "flags": [True, False],
    "name": "Pi\u00f1ata Reef & <Co> ]]>",
    # plistlib turns both carriage-return forms into line feeds.
    "lines": "one\ntwo\r\nthree\rfour",
    "emoji": "\U0001F41F",
    "blob": bytes(range(64)),
    "when": datetime.datetime(2024, 2, 29, 12, 30, 5),
    "emptyDict": {},
    "emptyList": [],
    "emptyString": "",
    "nested": {"rows": [[0, 1, 2], [3, 4, 5]], "colours": {"red": 0, "blue": 4}},
}
(out / "python.plist").write_bytes(plistlib.dumps(everything, fmt=plistlib.FMT_XML))

# The same writer, re-encoded as UTF-16 with a byte-order mark, as some editors save property lists.
small = {"title": "Pi\u00f1ata", "count": 3}
text = plistlib.dumps(small).decode("utf-8").replace('encoding="UTF-8"', 'encoding="UTF-16"')
(out / "python-utf16.plist").write_bytes(text.encode("utf-16"))
