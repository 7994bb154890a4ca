#!/usr/bin/env python3
"""The level file's reader and the C++ table writer, on copies of assets/levels.json: a
fault is refused with a line naming the level and the field, and an edit reaches the
generated table."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "assets" / "levels.json"
WRITER = ROOT / "tools" / "gen_level_table.py"


def edited(change):
    document = json.loads(LEVELS.read_text())
    change(document)
    return document


def write_table(document, scratch):
    """Runs the table writer on the document; returns (status, its message, the headers)."""
    levels = Path(scratch) / "levels.json"
    levels.write_text(document if isinstance(document, str) else json.dumps(document))
    out = Path(scratch) / "out"
    done = subprocess.run([sys.executable, str(WRITER), "--out", str(out), "--levels",
                           str(levels)], capture_output=True, text=True)
    headers = {}
    for path in out.rglob("*.h"):
        headers[path.name] = path.read_text()
    return done.returncode, done.stderr, headers


def set_level(number, key, value):
    def change(document):
        document["levels"][number - 1][key] = value
    return change


def set_place(number, key, value):
    def change(document):
        document["places"][number - 1][key] = value
    return change


def set_theme(name, key, value):
    def change(document):
        document["themes"][name][key] = value
    return change


class Faults(unittest.TestCase):
    CASES = [
        # (what, the change, what the message must say)
        ("a level missing", lambda d: d["levels"].pop(), "\"levels\" must list all 30"),
        ("levels out of order", set_level(4, "level", 5), "level 4: \"level\" must be 4"),
        ("no kill target", set_level(7, "kills", 0), "level 7: \"kills\" must be a whole"),
        ("a kill target in words", set_level(7, "kills", "ten"), "level 7: \"kills\""),
        ("a spot of three numbers", set_level(3, "spot", [1, 2, 3]),
         "level 3: \"spot\" must be [x, z] or null"),
        ("a turn as text", set_level(2, "turn", "back"), "level 2: \"turn\" must be a number"),
        ("level one turned in place", set_level(1, "turn", 90), "level 1: a level without a spot"),
        ("a step after the win", set_level(2, "reinforcements", [[2, 1, 2], [5, 3, 3]]),
         "level 2: reinforcement step 2 comes at 5 kills"),
        ("steps out of order", set_level(4, "reinforcements", [[4, 1, 2], [2, 3, 4]]),
         "level 4: reinforcement step 2 comes at 2 kills"),
        ("a gap in the enemies", set_level(3, "reinforcements", [[2, 1, 2], [4, 4, 4]]),
         "level 3: reinforcement step 2 must release enemies 3"),
        ("a step of two numbers", set_level(3, "reinforcements", [[2, 1]]),
         "level 3: reinforcement step 1 must be [kills, first, last]"),
        ("eight steps", set_level(30, "reinforcements", [[k, k, k] for k in range(1, 9)]),
         "level 30: \"reinforcements\" must list at most 7"),
        ("no player height", lambda d: d.pop("player_height"), "\"player_height\" must be"),
        ("a place missing", lambda d: d["places"].pop(), "\"places\" must list all 30"),
        ("places out of order", set_place(6, "level", 7), "level 6: its place must be"),
        ("a theme of no kind", set_place(9, "theme", "moon"), "level 9: \"theme\" must be one of"),
        ("a seed in words", set_place(2, "seed", "lucky"), "level 2: \"seed\" must be a whole"),
        ("a sun under the ground's far side", set_place(12, "sun", [90, 120]),
         "level 12: \"sun\" must be [azimuth, elevation]"),
        ("fog thick as a wall", set_place(15, "fog", 3), "level 15's place: \"fog\" must be"),
        ("a sky of no colour", set_place(21, "sky", "blue"), "level 21's place: \"sky\" must be a"),
        ("more than all the sky under cloud", set_place(4, "cloud_cover", 1.5),
         "level 4's place: \"cloud_cover\""),
        ("no time of day", set_place(27, "time", ""), "level 27: \"time\" must name"),
        ("a theme's cover of two colours", set_theme("harbour", "cover", ["#000000", "#ffffff"]),
         "theme \"harbour\": \"cover\" must list three colours"),
        ("a ground of no surface", set_theme("snow", "ground", ["#ffffff", "ice"]),
         "theme \"snow\": \"ground\" must be [colour, surface]"),
        ("a theme without its walls", lambda d: d["themes"]["city"]["parts"].pop("wall"),
         "theme \"city\": \"parts\" must give the colours"),
        ("a theme that says nothing of its place", lambda d: d["themes"]["town"].pop("place"),
         "theme \"town\": \"place\" must name the styles"),
        ("a skyline the place generator cannot build",
         lambda d: d["themes"]["forest"]["place"].update(skyline="moonbase"),
         "theme \"forest\": place \"skyline\" must be one of town, desert"),
        ("a perch of no kind", lambda d: d["themes"]["snow"]["place"].update(perch="cloud"),
         "theme \"snow\": place \"perch\" must be one of tower"),
        ("a prop no builder makes",
         lambda d: d["themes"]["city"]["place"].update(props=["car", "statue"]),
         "theme \"city\": place \"props\" must list some of"),
    ]

    def test_each_fault_is_refused_naming_where_it_is(self):
        for what, change, expected in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as scratch:
                status, message, headers = write_table(edited(change), scratch)
                self.assertNotEqual(status, 0)
                self.assertIn(expected, message)
                self.assertEqual(headers, {})

    def test_a_file_that_is_not_json_is_refused_with_its_line(self):
        with tempfile.TemporaryDirectory() as scratch:
            status, message, _ = write_table('{"levels": [\n  oops\n]}', scratch)
            self.assertNotEqual(status, 0)
            self.assertIn("levels.json:2:", message)


class Edits(unittest.TestCase):
    def test_an_edit_of_the_file_reaches_the_generated_table(self):
        def change(document):
            document["levels"][6]["kills"] = 12
            document["levels"][1]["spot"] = [-40.5, 12]
            document["levels"][1]["reinforcements"] = [[1, 1, 3], [3, 4, 4]]
        with tempfile.TemporaryDirectory() as scratch:
            status, message, headers = write_table(edited(change), scratch)
            self.assertEqual(status, 0, message)
        self.assertIn("3, 5, 6, 8, 10, 11, 12, 11, 10, 12,", headers["KillTargets.h"])
        self.assertIn("{true, {-40.5f, kPlayerHeight, 12.0f}, -190.28f},", headers["LevelData.h"])
        self.assertIn("{{{{1, 1, 3}, {3, 4, 4}}}},", headers["LevelData.h"])

    def test_a_new_theme_in_the_styles_there_are_needs_only_its_entry(self):
        def change(document):
            dunes = json.loads(json.dumps(document["themes"]["desert"]))
            dunes["place"].update(skyline="city", props=["palm", "rock", "truck"])
            document["themes"]["dunes"] = dunes
            document["places"][9]["theme"] = "dunes"
        with tempfile.TemporaryDirectory() as scratch:
            status, message, headers = write_table(edited(change), scratch)
            self.assertEqual(status, 0, message)
        self.assertIn('"dunes"', headers["LevelData.h"])

    def test_the_kept_file_reads_as_the_thirty_levels(self):
        with tempfile.TemporaryDirectory() as scratch:
            status, message, headers = write_table(json.loads(LEVELS.read_text()), scratch)
        self.assertEqual(status, 0, message)
        self.assertIn("kKillTargets{\n    3, 5, 6, 8, 10, 11, 9, 11, 10, 12,", headers["KillTargets.h"])
        self.assertEqual(headers["LevelData.h"].count("{true, {"), 29)


if __name__ == "__main__":
    unittest.main()
