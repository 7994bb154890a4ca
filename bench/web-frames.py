#!/usr/bin/env python3
"""Figures of the browser build in a headless Chromium (software WebGL 2): the time from the
page's load to its first frame (the splash, which plays some three seconds) and to the menu, and the frames a second of level 30 (the heaviest) at the light
tier, counted by the game itself over a stretch of play.

    bench/web-frames.py [--cores N] [--seconds S] [--size WxH] [--load-only] [PAGE_DIR]

--cores N pins the browser (and its renderer and GPU processes) to the first N processors.
"""

import argparse
import json
import os
import sys
import threading
import time
import urllib.parse
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parent / "tests" / "web"))
sys.path.insert(0, str(here.parent / "tools"))
from browser import Browser  # noqa: E402
import serve_web  # noqa: E402


def state(browser):
    return browser.evaluate("window.longshot ? window.longshot.state() : null")


def wait_for(browser, check, seconds, poll=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        s = state(browser)
        if s and check(s):
            return s
        time.sleep(poll)
    raise SystemExit("the page did not get there in time")


LOAD_STEPS = """(() => {
  const steps = Object.assign({}, window.longshot.loadMarks());
  for (const r of performance.getEntriesByType("resource")) {
    const name = r.name.split("/").pop();
    const kept = steps[name + " fetched"];
    steps[name + " fetched"] = Math.max(kept || 0, Math.round(r.responseEnd));
    steps[name + " count"] = (steps[name + " count"] || 0) + 1;
  }
  steps["first frame seen"] = Math.round(performance.now());
  return steps;
})()"""


def load_steps(browser):
    """When the page reached each step of its start: the shell's own marks and when each
    file it fetched had arrived (the last of each name, and how many)."""
    return browser.evaluate(LOAD_STEPS)


def level_thirty_rate(browser, base, seconds, options=""):
    """The frames a second the game counts over SECONDS of level 30, past its first frames."""
    query = "&options=" + urllib.parse.quote(options) if options else ""
    browser.navigate(base + "/?script=/scripts/level-thirty.lss" + query)
    wait_for(browser, lambda s: s["scene"] == "GamePlay" and s["layout"]["camera"], 120)
    time.sleep(2)
    first = state(browser)["frames"]
    t0 = time.monotonic()
    time.sleep(seconds)
    last = state(browser)["frames"]
    return round((last - first) / (time.monotonic() - t0), 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", nargs="?", type=Path, default=here.parent / "build/web/page")
    parser.add_argument("--cores", type=int)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--size", default="1280x720")
    parser.add_argument("--options", default="",
                        help="the window's options for level 30, as ?options= gives them")
    parser.add_argument("--load-only", action="store_true",
                        help="only the page's load, to the menu (no level 30)")
    args = parser.parse_args()
    width, height = map(int, args.size.split("x"))
    pin = None
    if args.cores:
        allowed = sorted(os.sched_getaffinity(0))[: args.cores]
        pin = ["taskset", "-c", ",".join(map(str, allowed))]
    server = serve_web.serve(args.page, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    browser = Browser(pin=pin)
    figures = {"size": args.size, "cores": args.cores or len(os.sched_getaffinity(0))}
    try:
        browser.open_page(width, height)
        started = time.monotonic()
        browser.navigate(base + "/")
        wait_for(browser, lambda s: s["frames"] >= 1, 120, poll=0.01)
        figures["first frame (the splash) after (s)"] = round(time.monotonic() - started, 2)
        figures["load steps (ms after navigation)"] = load_steps(browser)
        wait_for(browser, lambda s: s["scene"] == "MainMenu", 120)
        figures["menu after (s)"] = round(time.monotonic() - started, 2)
        if not args.load_only:
            figures["level 30 frames a second"] = level_thirty_rate(browser, base, args.seconds,
                                                                  args.options)
    finally:
        browser.close()
        server.shutdown()
    print(json.dumps(figures, indent=1))


if __name__ == "__main__":
    main()
