"""The thirty levels as assets/levels.json holds them, read and checked, for the tools that
write the level scene, the game's C++ level table and the thirty-level scenario.

    import level_data
    levels = level_data.load()          # exits naming the level and the field at a fault
    levels.kill_targets[0], levels.schedule[1], levels.spots[2], levels.turns[1]
    levels.places[3]["theme"], levels.places[3]["seed"], levels.places[3]["parts"]["wall"]
"""

import json
import os
import re
import sys

import places  # the styles a place is built in, beside this file

LEVEL_COUNT = 30
MAX_STEPS = 7  # reinforcement steps a level may have; the level controller's rows hold as many
DEFAULT_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets",
                            "levels.json")

NUMBER_WORDS = ["One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
                "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
                "Eighteen", "Nineteen", "Twenty", "TwentyOne", "TwentyTwo", "TwentyThree",
                "TwentyFour", "TwentyFive", "TwentySix", "TwentySeven", "TwentyEight",
                "TwentyNine", "Thirty"]

# The enemy lists have spellings of their own: "one", "Eightteen", "Twentyone".
ENEMY_WORDS = ["one", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
               "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen",
               "Eightteen", "Nineteen", "Twenty", "Twentyone", "TwentyTwo", "TwentyThree",
               "TwentyFour", "TwentyFive", "TwentySix", "TwentySeven", "TwentyEight",
               "TwentyNine"]


SURFACES = ["plain", "plaster", "brick", "concrete", "sand", "grass", "metal", "wood", "stone",
            "snow", "windows", "glow"]
THEME_COLOURS = ["horizon", "cloud_colour", "sun_colour", "metal", "uniform", "trousers", "gear", "armband"]
PART_COLOURS = ["wall", "roof", "stone", "accent", "wood", "metal"]
PLACE_STYLES = {"skyline": list(places.SKYLINES), "flanks": list(places.FLANKS),
                "streets": list(places.STREETS), "relief": list(places.RELIEFS),
                "perch": list(places.PERCHES), "cover": list(places.COVERS)}


class LevelDataError(Exception):
    pass


class Levels:
    """The levels by index (0 to 29; level number index + 1)."""

    def __init__(self, document, where):
        self.where = where
        self.player_height = self._number(document, "player_height", "the file")
        rows = document.get("levels")
        if not isinstance(rows, list) or len(rows) != LEVEL_COUNT:
            raise LevelDataError(f"{where}: \"levels\" must list all {LEVEL_COUNT} levels")
        self.rows = rows
        self.kill_targets, self.spots, self.turns, self.schedule = [], [], [], []
        for index, row in enumerate(rows):
            self._read(index, row)
        self.places = self._places(document)

    def _fault(self, index, text):
        return LevelDataError(f"{self.where}: level {index + 1}: {text}")

    def _number(self, row, key, what):
        value = row.get(key) if isinstance(row, dict) else None
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            raise LevelDataError(f"{self.where}: {what}: \"{key}\" must be a number")
        return value

    def _read(self, index, row):
        if not isinstance(row, dict):
            raise self._fault(index, "must be an object")
        if row.get("level") != index + 1:
            raise self._fault(index, f"\"level\" must be {index + 1} (the levels go in order)")
        kills = row.get("kills")
        if isinstance(kills, bool) or not isinstance(kills, int) or kills < 1:
            raise self._fault(index, "\"kills\" must be a whole number of at least 1")
        spot = row.get("spot", "missing")
        if spot is not None and not (isinstance(spot, list) and len(spot) == 2 and all(
                isinstance(v, (int, float)) and not isinstance(v, bool) for v in spot)):
            raise self._fault(index, "\"spot\" must be [x, z] or null")
        turn = self._number(row, "turn", f"level {index + 1}")
        if spot is None and turn != 0:
            raise self._fault(index, "a level without a spot of its own cannot turn")
        steps = row.get("reinforcements")
        if not isinstance(steps, list) or len(steps) > MAX_STEPS:
            raise self._fault(index, f"\"reinforcements\" must list at most {MAX_STEPS} steps")
        schedule = []
        for number, step in enumerate(steps, 1):
            schedule.append(self._step(index, number, step, schedule, kills))
        self.kill_targets.append(kills)
        self.spots.append(None if spot is None else tuple(spot))
        self.turns.append(turn)
        self.schedule.append(schedule)

    def _step(self, index, number, step, earlier, kills):
        what = f"reinforcement step {number}"
        if not (isinstance(step, list) and len(step) == 3 and all(
                isinstance(v, int) and not isinstance(v, bool) for v in step)):
            raise self._fault(index, f"{what} must be [kills, first, last], whole numbers")
        at, first, last = step
        after_kills = earlier[-1][0] if earlier else 0
        next_enemy = earlier[-1][2] + 1 if earlier else 1
        if not after_kills < at < kills:
            raise self._fault(index, f"{what} comes at {at} kills: it must come after "
                              f"{after_kills} and before the {kills} that win")
        if first != next_enemy or last < first:
            raise self._fault(index, f"{what} must release enemies {next_enemy} to a last "
                              f"one at or after it, not {first} to {last}")
        if last > len(ENEMY_WORDS):
            raise self._fault(index, f"{what}: a level has at most {len(ENEMY_WORDS)} "
                              "reinforcement enemies")
        return (at, first, last)

    # -- the places: each level's theme, layout seed and light, over its theme's colours

    def _colour(self, value, what):
        if not (isinstance(value, str) and re.fullmatch(r"#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?", value)):
            raise LevelDataError(f"{self.where}: {what} must be a colour \"#rrggbb\" or "
                                 "\"#rrggbbaa\"")
        return value

    def _share(self, value, what, top=1.0):
        if isinstance(value, bool) or not isinstance(value, (int, float)) or not 0 <= value <= top:
            raise LevelDataError(f"{self.where}: {what} must be a number from 0 to {top}")
        return value

    def _theme(self, name, theme):
        what = f"theme \"{name}\""
        if not isinstance(theme, dict):
            raise LevelDataError(f"{self.where}: {what} must be an object")
        for key in THEME_COLOURS:
            self._colour(theme.get(key), f"{what}: \"{key}\"")
        cover = theme.get("cover")
        if not isinstance(cover, list) or len(cover) != 3:
            raise LevelDataError(f"{self.where}: {what}: \"cover\" must list three colours")
        for colour in cover:
            self._colour(colour, f"{what}: \"cover\"")
        ground = theme.get("ground")
        if not (isinstance(ground, list) and len(ground) == 2 and ground[1] in SURFACES):
            raise LevelDataError(f"{self.where}: {what}: \"ground\" must be [colour, surface], "
                                 f"the surface one of {', '.join(SURFACES)}")
        self._colour(ground[0], f"{what}: \"ground\"")
        self._share(theme.get("sun_strength"), f"{what}: \"sun_strength\"", 2.0)
        self._share(theme.get("ambient"), f"{what}: \"ambient\"")
        self._share(theme.get("windows_lit"), f"{what}: \"windows_lit\"")
        self._place_styles(what, theme.get("place"))
        parts = theme.get("parts")
        if not isinstance(parts, dict) or not all(key in parts for key in PART_COLOURS):
            raise LevelDataError(f"{self.where}: {what}: \"parts\" must give the colours of "
                                 + ", ".join(PART_COLOURS))
        for key, value in parts.items():
            for colour in value if isinstance(value, list) else [value]:
                self._colour(colour, f"{what}: parts \"{key}\"")

    def _place_styles(self, what, style):
        """The styles the theme's place is built in: each one the place generator knows."""
        if not isinstance(style, dict):
            raise LevelDataError(f"{self.where}: {what}: \"place\" must name the styles of "
                                 "its place")
        for key, known in PLACE_STYLES.items():
            if style.get(key) not in known:
                raise LevelDataError(f"{self.where}: {what}: place \"{key}\" must be one of "
                                     + ", ".join(known))
        props = style.get("props")
        if not isinstance(props, list) or not props or \
                not all(isinstance(p, str) and p in places.PROPS for p in props):
            raise LevelDataError(f"{self.where}: {what}: place \"props\" must list some of "
                                 + ", ".join(places.PROPS))

    def _places(self, document):
        themes = document.get("themes")
        if not isinstance(themes, dict) or not themes:
            raise LevelDataError(f"{self.where}: \"themes\" must name the themes of the places")
        for name, theme in themes.items():
            self._theme(name, theme)
        rows = document.get("places")
        if not isinstance(rows, list) or len(rows) != LEVEL_COUNT:
            raise LevelDataError(f"{self.where}: \"places\" must list all {LEVEL_COUNT} levels")
        out = []
        for index, row in enumerate(rows):
            if not isinstance(row, dict) or row.get("level") != index + 1:
                raise self._fault(index, "its place must be an object with \"level\" "
                                  f"{index + 1} (the places go in order)")
            where = f"level {index + 1}'s place"
            theme = row.get("theme")
            if theme not in themes:
                raise self._fault(index, f"\"theme\" must be one of {', '.join(themes)}")
            seed = row.get("seed")
            if isinstance(seed, bool) or not isinstance(seed, int):
                raise self._fault(index, "\"seed\" must be a whole number")
            if not isinstance(row.get("time"), str) or not row["time"]:
                raise self._fault(index, "\"time\" must name the time of day")
            sun = row.get("sun")
            if not (isinstance(sun, list) and len(sun) == 2 and all(
                    isinstance(v, (int, float)) and not isinstance(v, bool) for v in sun)
                    and -90 <= sun[1] <= 90):
                raise self._fault(index, "\"sun\" must be [azimuth, elevation] in degrees, "
                                  "the elevation from -90 to 90")
            self._share(row.get("fog"), f"{where}: \"fog\"", 0.1)
            self._share(row.get("cloud_cover"), f"{where}: \"cloud_cover\"")
            self._colour(row.get("sky"), f"{where}: \"sky\"")
            place = dict(themes[theme])
            place.update(row)
            out.append(place)
        return out

    def hardest_of_theme(self, index):
        """The last level of a run of one theme is its hardest."""
        return index == LEVEL_COUNT - 1 or \
            self.places[index + 1]["theme"] != self.places[index]["theme"]

    def reinforcement_count(self, index):
        return self.schedule[index][-1][2] if self.schedule[index] else 0

    def largest_batch(self, index):
        return max((last - first + 1 for _, first, last in self.schedule[index]), default=0)

    def initial_group_size(self, index):
        """Enough "Flesh" enemies to win with every reinforcement, plus spares.

        Two enemies dying in one frame (a grenade) can jump the kill count over a step, and
        that step's batch then never comes. The spares are as many as the level's largest
        batch, so any one such jump still leaves enough enemies to reach the kill target.
        """
        return (self.kill_targets[index] - self.reinforcement_count(index) +
                self.largest_batch(index))


def load(path=DEFAULT_PATH):
    """The levels of the file; a fault ends the program with a line naming where it is."""
    where = os.path.relpath(path)
    try:
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        if not isinstance(document, dict):
            raise LevelDataError(f"{where}: must hold one object")
        return Levels(document, where)
    except OSError as fault:
        sys.exit(f"{where}: cannot read it: {fault.strerror}")
    except json.JSONDecodeError as fault:
        sys.exit(f"{where}:{fault.lineno}:{fault.colno}: not JSON: {fault.msg}")
    except LevelDataError as fault:
        sys.exit(str(fault))


def environment_name(index):
    return "LevelEnv" + NUMBER_WORDS[index]


def group_name(index):
    return "ETEightteen" if index == 17 else "ET" + NUMBER_WORDS[index]


def reinforcement_name(number, enemy):
    """A few of the enemy fields were named without the y of "Enemy"."""
    drops_y = ((enemy == 4 and number >= 10) or (enemy == 13 and number >= 14 and number != 19)
               or enemy == 24)
    return "L%d%s%s" % (number, "Enem" if drops_y else "Enemy", ENEMY_WORDS[enemy - 1])
