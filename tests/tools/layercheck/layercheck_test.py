#!/usr/bin/env python3
"""The layer check on small trees with known answers."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[3] / "tools" / "layercheck"))
import layercheck  # noqa: E402

LAYERS = "layer top\nlayer middle\nlayer bottom\n"


def tree(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for name, text in files.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    return root


class LayerCheckTest(unittest.TestCase):
    def test_directions(self):
        cases = [
            # (file, include, offending)
            ("game/top/A.cpp", "game/bottom/B.h", False),
            ("game/middle/A.h", "game/middle/B.h", False),
            ("game/bottom/A.cpp", "game/middle/B.h", True),
            ("game/middle/A.cpp", "game/top/B.h", True),
            ("game/top/A.cpp", "game/nowhere/B.h", True),
            ("engine/io/A.cpp", "game/bottom/B.h", True),
            ("engine/io/A.cpp", "engine/base/B.h", False),
        ]
        for source, include, offending in cases:
            with self.subTest(source=source, include=include):
                root = tree({"game/LAYERS": LAYERS, source: f'// x\n#include "{include}"\n'})
                offences = layercheck.check(root)
                if offending:
                    self.assertEqual(len(offences), 1, offences)
                    self.assertIn(f'{source}:2: #include "{include}"', offences[0])
                else:
                    self.assertEqual(offences, [])

    def test_a_line_that_is_not_a_layer_is_refused(self):
        root = tree({"game/LAYERS": LAYERS + "except game/bottom/A.cpp game/top/B.h\n"})
        with self.assertRaises(SystemExit) as refused:
            layercheck.check(root)
        self.assertIn("LAYERS:4", str(refused.exception))

    def test_folder_outside_the_layers_is_named(self):
        root = tree({"game/LAYERS": LAYERS, "game/stray/A.cpp": "int a;\n"})
        offences = layercheck.check(root)
        self.assertEqual(len(offences), 1)
        self.assertIn("game/stray/A.cpp", offences[0])


if __name__ == "__main__":
    unittest.main()
