#!/usr/bin/env python3
"""The layer check on small trees of its own: it must fail, naming the file, the line and
the header, on every include its table forbids, and pass everything the table allows."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"

TABLE = """\
# layer: may use
base:
middle: base   # a comment after a row
top: middle base
"""


def run_check(files, table=TABLE):
    """Runs the check on a tree holding the table and files {path under src/: text}."""
    with tempfile.TemporaryDirectory() as scratch:
        root = Path(scratch)
        (root / "cmake").mkdir()
        (root / "cmake" / "layers.txt").write_text(table)
        (root / "src").mkdir()
        for path, text in files.items():
            target = root / "src" / path
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), "--root", str(root)],
                              capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class ForbiddenIncludes(unittest.TestCase):
    CASES = [
        # (what, file, its text, the line that must be reported)
        ("an upper layer, quoted", "base/Low.cpp", '#include "middle/Mid.h"\n',
         'src/base/Low.cpp:1: includes "middle/Mid.h" of middle'),
        ("an upper layer from a header", "middle/Mid.h", '#pragma once\n#include "top/Top.h"\n',
         'src/middle/Mid.h:2: includes "top/Top.h" of top'),
        ("in angle brackets", "base/Low.h", "#include <top/Top.h>\n",
         'src/base/Low.h:1: includes "top/Top.h" of top'),
        ("spaced out", "base/Low.cpp", '  #  include   "top/Top.h"\n',
         'src/base/Low.cpp:1: includes "top/Top.h" of top'),
        ("by a relative path", "base/Low.cpp", '#include "../top/Top.h"\n',
         'src/base/Low.cpp:1: includes "../top/Top.h" of top'),
        ("from a subfolder", "base/deep/Low.cpp", '#include "middle/Mid.h"\n',
         'src/base/deep/Low.cpp:1: includes "middle/Mid.h" of middle'),
        ("a layer beside, not below", "middle/Mid.cpp", '#include "side/Side.h"\n',
         'src/middle/Mid.cpp:1: includes "side/Side.h" of side'),
    ]

    def test_each_forbidden_include_fails_naming_file_line_and_header(self):
        for what, path, text, expected in self.CASES:
            with self.subTest(what):
                table = TABLE + "side: base\n"
                status, output = run_check({path: text, "side/Side.h": "#pragma once\n"}, table)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)

    def test_every_forbidden_include_is_reported_not_just_the_first(self):
        status, output = run_check({
            "base/A.cpp": '#include "middle/Mid.h"\n#include "top/Top.h"\n',
            "middle/B.cpp": '#include "top/Top.h"\n'})
        self.assertEqual(status, 1)
        for expected in ("src/base/A.cpp:1:", "src/base/A.cpp:2:", "src/middle/B.cpp:1:"):
            self.assertIn(expected, output)

    def test_a_row_of_single_headers_allows_those_and_no_other_of_that_layer(self):
        table = TABLE + "view: base/Plain.h\n"
        cases = [
            ("another header of it", '#include "base/Low.h"\n',
             'src/view/Draw.cpp:1: includes "base/Low.h" of base'),
            ("the named one by a relative path, beside another", '#include "../base/Plain.h"\n'
             '#include "../base/Low.h"\n', 'src/view/Draw.cpp:2: includes "../base/Low.h"'),
        ]
        for what, text, expected in cases:
            with self.subTest(what):
                status, output = run_check({"view/Draw.cpp": text}, table)
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)
        status, output = run_check(
            {"view/Draw.cpp": '#include "base/Plain.h"\n#include "view/Draw.h"\n'}, table)
        self.assertEqual(status, 0, output)

    def test_a_folder_without_a_row_fails(self):
        status, output = run_check({"stray/Thing.cpp": '#include "base/Low.h"\n'})
        self.assertEqual(status, 1)
        self.assertIn("src/stray/: a folder with no row", output)


class AllowedIncludes(unittest.TestCase):
    def test_own_lower_system_and_unknown_headers_pass(self):
        status, output = run_check({
            "base/Low.cpp": '#include "base/Low.h"\n#include <vector>\n#include "Local.h"\n',
            "middle/Mid.cpp": '#include "base/Low.h"\n#include <fmt/format.h>\n',
            "top/Top.cpp": '#include "middle/Mid.h"\n#include "base/Low.h"\n'
                           '#include "../base/Low.h"\n#include <nlohmann/json.hpp>\n',
            "top/notes.txt": '#include "middle/Mid.h"\n'})
        self.assertEqual(status, 0, output)

    def test_commented_out_include_is_not_an_include(self):
        status, output = run_check({"base/Low.cpp": '// #include "top/Top.h"\n'})
        self.assertEqual(status, 0, output)


class BrokenTables(unittest.TestCase):
    CASES = [
        ("a row without a colon", "base\nmiddle base\n", "cannot read the row"),
        ("a use without a row", "base: nowhere\n", "base uses nowhere, which has no row"),
        ("a header of a layer without a row", "base: nowhere/Thing.h\n",
         "base uses nowhere/Thing.h, which has no row"),
        ("a layer twice", "base:\nbase:\n", "base has two rows"),
    ]

    def test_a_table_that_cannot_be_read_stops_the_check(self):
        for what, table, expected in self.CASES:
            with self.subTest(what):
                status, output = run_check({"base/Low.cpp": ""}, table)
                self.assertEqual(status, 2, output)
                self.assertIn(expected, output)


if __name__ == "__main__":
    unittest.main()
