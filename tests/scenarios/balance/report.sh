#!/usr/bin/env bash
# `longshot balance`: two levels, one seed. The summary holds every field of each run and
# level, the report holds its charts, every run is the same whether runs go one at a time or
# side by side, no scratch folder is left behind, and bad arguments are usage errors.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
mkdir "$tmp/scratch"
balance() { TMPDIR="$tmp/scratch" "$LONGSHOT" balance --assets "$LONGSHOT_ASSETS" "$@"; }

balance --levels 1-2 --seeds 1 --jobs 2 --out "$tmp/side" 2>"$tmp/err"
status=$?
[ "$status" -eq 0 ] || fail "two levels: status $status ($(cat "$tmp/err"))"
grep -q "^balance: 2/2 runs" "$tmp/err" || fail "no progress line: $(cat "$tmp/err")"
[ -z "$(ls -A "$tmp/scratch")" ] || fail "scratch folders left behind: $(ls "$tmp/scratch")"

python3 - "$tmp/side" <<'PY' || fail "summary or report"
import json, re, sys
folder = sys.argv[1]
summary = json.load(open(folder + "/summary.json"))
problems = []
runs = summary["runs"]
if [(r["level"], r["seed"]) for r in runs] != [(1, 1), (2, 1)]:
    problems.append("runs: %s" % [(r["level"], r["seed"]) for r in runs])
kinds = {"won": bool, "outcome": str, "timeLeft": (int, float), "stars": int,
         "hitPointsLeft": (int, float), "shots": int, "hits": int, "headShots": int,
         "cash": int, "gun": int, "gunName": str, "startCash": int, "kills": int}
for r in runs:
    for field, kind in kinds.items():
        if not isinstance(r.get(field), kind):
            problems.append("level %s: %s is %r" % (r.get("level"), field, r.get(field)))
    if r["won"] != (r["outcome"] == "win"):
        problems.append("level %s: won %s but %s" % (r["level"], r["won"], r["outcome"]))
    if not 0 <= r["stars"] <= 3 or not 0 <= r["timeLeft"] <= 120:
        problems.append("level %s: stars %s, time left %s" % (r["level"], r["stars"], r["timeLeft"]))
    if not r["headShots"] <= r["hits"] <= r["shots"]:
        problems.append("level %s: %s head shots, %s hits, %s shots"
                        % (r["level"], r["headShots"], r["hits"], r["shots"]))
# The first level starts with nothing; the second with what the first's kills paid.
if runs[0]["startCash"] != 0 or runs[1]["startCash"] != 3 * 150 or runs[0]["gunName"] != "Hunter":
    problems.append("purses: %s" % [(r["startCash"], r["gunName"]) for r in runs])
levels = summary["perLevel"]
if [l["level"] for l in levels] != [1, 2]:
    problems.append("perLevel: %s" % levels)
for l in levels:
    for field in ("winRate", "timeLeft", "stars", "difficulty", "wins", "runs"):
        if field not in l:
            problems.append("perLevel %s lacks %s" % (l["level"], field))
html = open(folder + "/report.html").read()
charts = re.findall(r"<svg\b.*?</svg>", html, re.S)
if len(charts) != 4:
    problems.append("report.html holds %d charts, not 4" % len(charts))
for chart in charts:
    if not re.search(r"<(rect|circle)\b[^>]*>\s*<title>level 2", chart):
        problems.append("a chart draws no mark for level 2")
svg = open(folder + "/difficulty.svg").read()
if not svg.startswith("<svg") or "<polyline" not in svg:
    problems.append("difficulty.svg: " + svg[:80])
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PY

# Every run is its own: one at a time gives the same figures.
balance --levels 1-2 --seeds 1 --jobs 1 --out "$tmp/alone" 2>/dev/null || fail "one at a time"
python3 - "$tmp/side" "$tmp/alone" <<'PY' || fail "runs differ between one and two at a time"
import json, sys
a, b = (json.load(open(f + "/summary.json"))["runs"] for f in sys.argv[1:])
sys.exit(0 if a == b else 1)
PY

# usage WANT_MESSAGE ARGS...: a usage error, status 2, with that message and nothing written.
usage() {
    local want=$1
    shift
    balance --out "$tmp/bad" "$@" >"$tmp/out" 2>"$tmp/err"
    local status=$?
    [ "$status" -eq 2 ] || fail "status $status, not 2, for: $*"
    grep -qF -- "$want" "$tmp/err" || fail "message \"$(cat "$tmp/err")\" lacks \"$want\", for: $*"
    [ ! -e "$tmp/bad/summary.json" ] || fail "a summary was written for: $*"
}
usage "--levels 0-99: the levels are 1 to 30" --levels 0-99
usage "--levels 5-3: the levels are 1 to 30" --levels 5-3
usage "--levels 31: the levels are 1 to 30" --levels 31
usage "--levels one-two: write a level or a range of levels" --levels one-two
usage "--levels 1-: write a level or a range of levels" --levels 1-
usage "--seeds" --levels 1 --seeds 0
usage "--seeds" --levels 1 --seeds many
touch "$tmp/file"
balance --levels 1 --out "$tmp/file/out" 2>"$tmp/err"
status=$?
[ "$status" -eq 2 ] || fail "an unusable --out: status $status"
grep -qF "cannot use the folder $tmp/file/out" "$tmp/err" || fail "--out message: $(cat "$tmp/err")"

[ "$failures" -eq 0 ]
