#!/usr/bin/env python3
"""The game's folders read top-down: core is the leaf every game folder may lean on, and effects lean on the
engine alone. An include that runs the other way fails here, naming the file and the line."""
import os
import re
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
GAME_FOLDERS = ["core", "levels", "helicopter", "monsters", "world", "menus", "effects", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/')

# folder -> the game folders its files may include
ALLOWED = {
    "core": {"core"},
    "effects": {"effects"},
}


def wrong_includes(folder):
    found = []
    top = os.path.join(ROOT, folder)
    for dirpath, _, names in os.walk(top):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(dirpath, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) in GAME_FOLDERS and m.group(1) not in ALLOWED[folder]:
                        found.append(f"{os.path.relpath(path, ROOT)}:{number}: {line.strip()}")
    return found


class GameLayersTest(unittest.TestCase):
    def test_each_folder_includes_only_what_lies_below_it(self):
        for folder in ALLOWED:
            with self.subTest(folder=folder):
                self.assertTrue(os.path.isdir(os.path.join(ROOT, folder)))
                self.assertEqual(wrong_includes(folder), [])

    def test_the_check_sees_a_wrong_include(self):
        # The pattern must catch the forms people write, or the test above proves nothing.
        for line in ['#include "levels/Level.h"', '  #  include "app/GameHost.h"']:
            with self.subTest(line=line):
                self.assertIn(INCLUDE.match(line).group(1), GAME_FOLDERS)
        self.assertIsNone(INCLUDE.match('#include <glm/vec3.hpp>'))


if __name__ == "__main__":
    unittest.main()
