#!/usr/bin/env python3
"""Checks every #include under src/ against the layer table (cmake/layers.txt).

Each folder of src/ is a layer; a file may include headers of its own layer and of the
layers its row names, nothing else. A row may name single headers instead of a whole layer
("engine/Math.h"): then only those headers of that layer. Prints one line per forbidden include, naming the
file, the line and the header, and exits 1; exits 0 when every include is allowed.

    tools/check_layers.py [--root DIR]     (DIR holds cmake/layers.txt and src/)
"""

import argparse
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
ROW = re.compile(r"^([a-z_]+):(.*)$")


class TableError(Exception):
    pass


def read_table(path):
    """The layers in table order, each with the set of layers it may use."""
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        row = line.split("#", 1)[0].strip()
        if not row:
            continue
        match = ROW.match(row)
        if not match:
            raise TableError(f"{path}:{number}: cannot read the row {row!r} (layer: uses...)")
        layer, uses = match.group(1), match.group(2).split()
        if layer in table:
            raise TableError(f"{path}:{number}: {layer} has two rows")
        table[layer] = set(uses)
    for layer, uses in table.items():
        for used in sorted(uses):
            if used.split("/", 1)[0] not in table:
                raise TableError(f"{path}: {layer} uses {used}, which has no row")
    return table


def header_path(include, quoted, source, src):
    """The header as a path under src/ ("engine/Math.h"), however it was spelled."""
    if quoted and include.startswith("."):
        try:
            return (source.parent / include).resolve().relative_to(src.resolve()).as_posix()
        except ValueError:
            return include
    return include


def included_layer(include, quoted, source, src, layers):
    """The layer a header belongs to, or None for a system or same-folder header."""
    if quoted and include.startswith("."):
        resolved = (source.parent / include).resolve()
        try:
            return resolved.relative_to(src.resolve()).parts[0]
        except ValueError:
            return None
    first = include.split("/", 1)[0]
    return first if "/" in include and first in layers else None


def check(root):
    """Returns the faults found under root/src, one line each."""
    src = root / "src"
    table = read_table(root / "cmake" / "layers.txt")
    folders = {entry.name for entry in src.iterdir() if entry.is_dir()}
    faults = [f"src/{name}/: a folder with no row in cmake/layers.txt"
              for name in sorted(folders - table.keys())]
    for source in sorted(src.rglob("*")):
        if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        layer = source.relative_to(src).parts[0]
        if layer not in table:
            continue
        allowed = {used for used in table[layer] if "/" not in used} | {layer}
        headers = {used for used in table[layer] if "/" in used}
        text = source.read_text(errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, include = match.group(1) == '"', match.group(2)
            used = included_layer(include, quoted, source, src, table.keys() | folders)
            if used is None or used in allowed:
                continue
            if header_path(include, quoted, source, src) in headers:
                continue
            may = ", ".join(sorted(table[layer])) or "no other layer"
            faults.append(f"{relative}:{number}: includes \"{include}\" of {used}, "
                          f"but {layer} may use only: {may}")
    return faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent,
                        help="the folder holding cmake/layers.txt and src/")
    args = parser.parse_args()
    try:
        faults = check(args.root)
    except (TableError, OSError) as fault:
        print(f"check_layers: {fault}", file=sys.stderr)
        return 2
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} forbidden include(s); the allowed layers are in "
              "cmake/layers.txt", file=sys.stderr)
        return 1
    print("check_layers: every include keeps to cmake/layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
