#!/usr/bin/env python3
"""After a change to assets/levels.json: rewrites everything made from it that is kept in
the repository, the level scene (assets/scenes/GamePlay.json) and the thirty-level scenario
(tests/scenarios/kit/all_levels.lss). The build makes the game's C++ table by itself.

    python3 tools/gen_levels.py            # then commit the level file and what it wrote
    python3 tools/gen_levels.py --check    # only say whether the kept files are current
"""

import argparse
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir)
WRITERS = [os.path.join(ROOT, "tools", "gen_gameplay_scene.py"),
           os.path.join(ROOT, "tests", "scenarios", "kit", "gen_all_levels.py")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail if a kept file differs from what would be written")
    args = parser.parse_args()
    failed = False
    for writer in WRITERS:
        command = [sys.executable, writer] + (["--check"] if args.check else [])
        failed |= subprocess.run(command).returncode != 0
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
