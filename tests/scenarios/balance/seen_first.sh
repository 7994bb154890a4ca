#!/usr/bin/env bash
# The balance report says how often the bot was seen before its first shot: each run whether
# some enemy was alerted before it fired, each level the share of its runs, and the table a
# column for it.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/scratch"
TMPDIR="$tmp/scratch" "$LONGSHOT" balance --assets "$LONGSHOT_ASSETS" --levels 12-13 --seeds 2 \
    --jobs 2 --out "$tmp/out" 2>"$tmp/err" || { echo "FAIL: balance: $(cat "$tmp/err")"; exit 1; }
python3 - "$tmp/out" <<'PY'
import json, sys
folder = sys.argv[1]
summary = json.load(open(folder + "/summary.json"))
problems = []
for r in summary["runs"]:
    if not isinstance(r.get("seenFirst"), bool):
        problems.append("level %s seed %s: seenFirst is %r" % (r["level"], r["seed"], r.get("seenFirst")))
for level in summary["perLevel"]:
    runs = [r for r in summary["runs"] if r["level"] == level["level"]]
    share = sum(r["seenFirst"] for r in runs) / len(runs)
    if abs(level.get("seenFirst", -1) - share) > 1e-3:
        problems.append("level %s: share %r, runs say %r" % (level["level"], level.get("seenFirst"), share))
if "seen before the first shot" not in open(folder + "/report.html").read():
    problems.append("the table has no column for it")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
