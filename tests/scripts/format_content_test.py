#!/usr/bin/env python3
"""Checks scripts/format-content.py: the layout, the numbers, what it refuses, and --check."""
import importlib.util
import os
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "format-content.py")
loader_spec = importlib.util.spec_from_file_location("format_content", SCRIPT)
fc = importlib.util.module_from_spec(loader_spec)
loader_spec.loader.exec_module(fc)


class FormatContentTest(unittest.TestCase):
    CASES = [
        # (what, input, output)
        ("short vectors on one line", '{"position":[\n0,\n2,\n60]}', '{\n  "position": [0, 2, 60]\n}\n'),
        ("keys keep their order", '{"b": 1, "a": {"d": true, "c": null}}',
         '{\n  "b": 1,\n  "a": {\n    "d": true,\n    "c": null\n  }\n}\n'),
        ("empty object and empty array stay apart", '{"o": {}, "a": []}', '{\n  "o": {},\n  "a": []\n}\n'),
        ("arithmetic noise goes", '[0.8800000000000001, 1.9250000000000003, 0.30000000000000004, 2.4499999999999997]',
         "[0.88, 1.925, 0.3, 2.45]\n"),
        ("numbers as a person writes them", "[1.50, 1e-3, 2.0, 3, -0.0, 120, 1E2]", "[1.5, 0.001, 2.0, 3, -0.0, 120, 100.0]\n"),
        ("a precise value is kept", "[3.141592653589793, 0.1234567890123]", "[3.141592653589793, 0.1234567890123]\n"),
        ("big integers stay integers", "[123456789012345678901234567890]", "[123456789012345678901234567890]\n"),
        ("text is kept as written", '["\u00e9t\u00e9", "a \\"quote\\""]', '["\u00e9t\u00e9", "a \\"quote\\""]\n'),
        ("arrays of objects get a line each", '[{"a": 1}, {"b": [1, 2]}]',
         '[\n  {\n    "a": 1\n  },\n  {\n    "b": [1, 2]\n  }\n]\n'),
        ("long strings get a line each", '{"k": ["' + "x" * 50 + '", "y"]}',
         '{\n  "k": [\n    "' + "x" * 50 + '",\n    "y"\n  ]\n}\n'),
        ("a line too long is split", "[" + ", ".join(["1.25"] * 30) + "]",
         "[\n" + ",\n".join(["  1.25"] * 30) + "\n]\n"),
    ]

    def test_layout_and_numbers(self):
        for what, text, expected in self.CASES:
            with self.subTest(what):
                self.assertEqual(fc.format_text(text), expected)

    def test_formatting_again_changes_nothing(self):
        for what, text, _ in self.CASES:
            with self.subTest(what):
                once = fc.format_text(text)
                self.assertEqual(fc.format_text(once), once)

    def test_files_whose_meaning_is_unclear_are_refused(self):
        for what, text, says in [
            ("a key given twice", '{"HP": 3, "HP": 1000000}', 'the key "HP" is given twice'),
            ("too large for a double", "[1e309]", "number out of range"),
            ("not JSON", '{"a": }', "invalid JSON"),
            ("a constant JSON does not have", "[NaN]", "NaN is not JSON"),
        ]:
            with self.subTest(what):
                with self.assertRaises(fc.ContentError) as caught:
                    fc.format_text(text)
                self.assertIn(says, str(caught.exception))

    def test_check_lists_unformatted_files_and_changes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            messy = os.path.join(folder, "a", "Messy.asset.json")
            tidy = os.path.join(folder, "Tidy.asset.json")
            os.makedirs(os.path.dirname(messy))
            with open(messy, "w") as f:
                f.write('{"v": [1,\n 2]}')
            with open(tidy, "w") as f:
                f.write('{\n  "v": [1, 2]\n}\n')
            self.assertEqual(fc.main(["--check", folder]), 1)
            with open(messy) as f:
                self.assertEqual(f.read(), '{"v": [1,\n 2]}')
            self.assertEqual(fc.main([folder]), 0)
            self.assertEqual(fc.main(["--check", folder]), 0)
            with open(messy) as f:
                self.assertEqual(f.read(), '{\n  "v": [1, 2]\n}\n')


if __name__ == "__main__":
    unittest.main()
