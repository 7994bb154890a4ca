#!/usr/bin/env python3
"""The build's own guard on a small tree of its own: built with cmake/Layers.cmake, a layer
compiles with only its row's include roots, so an include the table forbids fails to
compile even where the layer check is not run, and even when the header is of a layer that
a layer it uses links publicly.

    compile_guard_test.py      (CMAKE, CXX and GENERATOR from the environment, if set)
"""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

LAYERS_CMAKE = Path(__file__).resolve().parents[2] / "cmake" / "Layers.cmake"
CMAKE = os.environ.get("CMAKE", "cmake")

TABLE = """\
engine:
platform:   engine
services:   platform engine
level:      services engine
"""

PROJECT = """\
cmake_minimum_required(VERSION 3.25)
project(planted LANGUAGES CXX)
include(%s)
longshot_read_layers()
foreach(layer engine platform services level)
  longshot_add_layer(${layer})
endforeach()
foreach(layer engine platform services level)
  longshot_link_layer(${layer})
endforeach()
""" % LAYERS_CMAKE.as_posix()

# The services' header that shows the platform's type makes services link the platform
# publicly: the case in which include roots used to travel up to the level.
TREE = {
    "engine/Clock.h": "#pragma once\nnamespace engine { int ticks(); }\n",
    "engine/Clock.cpp": '#include "engine/Clock.h"\nint engine::ticks() { return 1; }\n',
    "platform/AdEvent.h": "#pragma once\nnamespace platform { struct AdEventArgs {}; }\n",
    "platform/Sdk.cpp": '#include "platform/AdEvent.h"\n#include "engine/Clock.h"\n'
                        "platform::AdEventArgs sdkEvent() { return {}; }\n",
    "services/Notices.h": '#pragma once\n#include "platform/AdEvent.h"\n'
                          "void heard(const platform::AdEventArgs&);\n",
    "services/Notices.cpp": '#include "services/Notices.h"\nvoid heard(const platform::AdEventArgs&) {}\n',
    "services/Facade.h": "#pragma once\nvoid showBanner();\n",
    "services/Facade.cpp": '#include "services/Facade.h"\n#include "services/Notices.h"\n'
                           "void showBanner() {}\n",
    "level/Timer.cpp": '#include "services/Facade.h"\n#include "engine/Clock.h"\n'
                       "int countdown() { showBanner(); return engine::ticks(); }\n",
}


def run(*command, cwd=None):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


class CompileGuard(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        root = Path(cls.scratch.name)
        cls.source, cls.binary = root / "tree", root / "build"
        (cls.source / "cmake").mkdir(parents=True)
        (cls.source / "cmake" / "layers.txt").write_text(TABLE)
        (cls.source / "CMakeLists.txt").write_text(PROJECT)
        for path, text in TREE.items():
            cls.write(path, text)
        configure = [CMAKE, "-S", str(cls.source), "-B", str(cls.binary)]
        if os.environ.get("CXX"):
            configure.append("-DCMAKE_CXX_COMPILER=" + os.environ["CXX"])
        if os.environ.get("GENERATOR"):
            configure += ["-G", os.environ["GENERATOR"]]
        status, output = run(*configure)
        assert status == 0, output

    @classmethod
    def tearDownClass(cls):
        cls.scratch.cleanup()

    @classmethod
    def write(cls, path, text):
        target = cls.source / "src" / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text)

    def build(self):
        return run(CMAKE, "--build", str(self.binary))

    def test_what_the_table_allows_builds_and_what_it_forbids_does_not(self):
        status, output = self.build()
        self.assertEqual(status, 0, output)

        cases = [
            # (what, file planted under src/, its text, then its original text or None)
            ("the level including the platform's header itself", "level/Planted.cpp",
             '#include "platform/AdEvent.h"\nplatform::AdEventArgs planted;\n', None),
            ("the level including a services header that shows the platform's type",
             "level/Timer.cpp", '#include "services/Notices.h"\n', TREE["level/Timer.cpp"]),
        ]
        for what, path, text, original in cases:
            with self.subTest(what):
                self.write(path, text)
                status, output = self.build()
                if original is None:
                    (self.source / "src" / path).unlink()
                else:
                    self.write(path, original)
                self.assertNotEqual(status, 0, output)
                self.assertIn("platform/AdEvent.h", output)
                self.assertIn(Path(path).name, output)

        status, output = self.build()  # the tree as it was builds again
        self.assertEqual(status, 0, output)


if __name__ == "__main__":
    unittest.main()
