#!/usr/bin/env python3
"""The browser build played in a headless Chromium, as a player would: at a desktop size
with the mouse, and at a phone's size (390x844) by touch. Checks read the page's own
state (window.longshot.state(): scene, prefs, the last frame's layout) and screenshots.

    page_test.py PAGE_DIR [--only desktop|phone] [--shots DIR] [--figures FILE]
"""

import argparse
import json
import os
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from browser import Browser, BrowserError, find_chromium  # noqa: E402
import serve_web  # noqa: E402

# The way from the menu into level one, button by button.
WAY_TO_LEVEL_ONE = [
    "Canvas/MainMenuPanel/PlayButton",
    "Canvas/ModeSelectionpanel/CampaignMode",
    "Canvas/ModeSelectionpanel/StartButton",
    "Canvas/StorePanel/PlayButton",
    "Canvas/MissionSelectionPanel/Grid/Level01",
    "Canvas/MissionSelectionPanel/StartButton",
]
KILL_PAY = 150


class Failure(Exception):
    pass


class Player:
    """One page of the game in the browser, played by mouse or by touch."""

    def __init__(self, browser, url, touch, shots):
        self.browser, self.url, self.touch, self.shots = browser, url, touch, shots

    def state(self):
        return self.browser.evaluate("window.longshot ? window.longshot.state() : null")

    def wait(self, what, check, seconds=30, close_ads=True):
        """Waits for check(state) to hold, closing the full-screen ads that come up."""
        deadline = time.monotonic() + seconds
        state = None
        while time.monotonic() < deadline:
            state = self.state()
            if state:
                card = card_close(state)
                if card and close_ads:
                    self.press_at(card)
                    time.sleep(0.4)
                    continue
                if check(state):
                    return state
            time.sleep(0.15)
        self.shot("timeout")
        raise Failure(f"{what}: not seen in {seconds} s (scene {state and state['scene']}; "
                      f"buttons {buttons(state) if state else []})")

    def press_at(self, point):
        if self.touch:
            self.browser.tap(*point)
        else:
            self.browser.click(*point)

    def press(self, path, then):
        """Presses the button at path until then(state) holds (a press that lands while the
        panel is still coming up is tried again)."""
        for _ in range(4):
            state = self.wait(f"the button {path}", lambda s: centre(s, path) is not None)
            self.press_at(centre(state, path))
            try:
                return self.wait(f"what {path} leads to", then, seconds=3)
            except Failure:
                continue
        raise Failure(f"pressing {path} led nowhere")

    def shot(self, name):
        if self.shots:
            self.browser.screenshot(str(Path(self.shots) / f"{'phone' if self.touch else 'desktop'}-{name}.png"))


def centre(state, path):
    for item in state["layout"]["items"]:
        if item["path"] == path and item.get("button") in ("normal", "hover", "pressed"):
            x, y, w, h = item["rect"]
            return x + w / 2, y + h / 2
    return None


def card_close(state):
    for piece in state["layout"]["ads"]:
        if piece["path"] == "ad/close":
            x, y, w, h = piece["rect"]
            return x + w / 2, y + h / 2
    return None


def buttons(state):
    return [i["path"] for i in state["layout"]["items"] if i.get("button")][:12]


def cash(state):
    return state["prefs"].get("Cash", 0)


def yaw(state):
    forward = state["layout"]["forward"]
    import math
    return math.degrees(math.atan2(forward[0], forward[2]))


def check(condition, message):
    if not condition:
        raise Failure(message)


def play(browser, base, touch, shots, figures):
    player = Player(browser, base, touch, shots)
    width, height = (390, 844) if touch else (1280, 720)
    browser.open_page(width, height, touch=touch)
    kind = "phone" if touch else "desktop"

    # The boot reaches the menu.
    started = time.monotonic()
    browser.navigate(base + "/")
    player.wait("the main menu", lambda s: s["scene"] == "MainMenu", seconds=60)
    figures[f"{kind}: menu after (s)"] = round(time.monotonic() - started, 2)
    player.shot("menu")

    # PLAY and on to level one: each time the button furthest along the way that shows.
    pressed = []
    for _ in range(16):
        state = player.wait("a button on the way to level one",
                            lambda s: s["scene"] == "GamePlay" or any(centre(s, p) for p in WAY_TO_LEVEL_ONE))
        if state["scene"] == "GamePlay":
            break
        path = next(p for p in reversed(WAY_TO_LEVEL_ONE) if centre(state, p))
        pressed.append(path.rsplit("/", 1)[-1])
        player.press_at(centre(state, path))
        time.sleep(0.6)
    check(pressed and pressed[0] == "PlayButton", f"{kind}: the way in did not start with PLAY: {pressed}")
    player.wait("level one", lambda s: s["scene"] == "GamePlay", seconds=30)
    level = player.wait("level one's view", lambda s: s["layout"]["camera"], seconds=30)
    player.shot("level")
    if os.environ.get("LONGSHOT_WEB_DEBUG"):
        print([(i["path"], i.get("text"), i.get("button")) for i in level["layout"]["items"]])

    # Into the view: the aim is taken; a drag turns the view.
    view = (width / 2, height / 2)
    player.press_at(view)
    time.sleep(0.5)
    before = yaw(player.state())
    if touch:
        browser.drag([(view[0] + dx, view[1]) for dx in range(0, 121, 20)])
    else:
        for dx in range(20, 121, 20):
            browser.send("Input.dispatchMouseEvent",
                         {"type": "mouseMoved", "x": view[0] + dx, "y": view[1]})
            time.sleep(0.03)
    time.sleep(0.5)
    after = yaw(player.state())
    turned = (after - before + 180) % 360 - 180
    check(abs(turned) > 1, f"{kind}: a drag of 120 pixels turned the view by {turned:.2f} degrees")
    figures[f"{kind}: drag of 120 px turned (deg)"] = round(turned, 1)

    # Firing shoots: the gun's rounds go down.
    rounds_before = rounds(player.state())
    player.press_at(view)
    player.wait("a shot", lambda s: rounds(s) is not None and rounds(s) != rounds_before, seconds=5)
    player.shot("shot")
    if touch:
        kill_and_reload(player, browser, base, view, figures)
    else:
        hidden_pauses(player, browser)
    return level


def kill_and_reload(player, browser, base, view, figures):
    # A runner script in the page puts level one's first enemy under the aim.
    browser.navigate(base + "/?script=/scripts/level-one-aimed.lss")
    player.wait("the scripted level", lambda s: s["scene"] == "GamePlay" and s["layout"]["camera"])
    start = player.state()
    cash_before = cash(start)
    synced = browser.evaluate("window.longshot.saved()")
    player.press_at(view)  # takes the aim
    time.sleep(0.3)
    # Fire by touch: the level's own Fire button where it shows (while the last input was a
    # finger and auto fire is off), else a tap on the view, until the enemy falls.
    killed = None
    for attempt in range(10):
        button = centre(player.state(), "Canvas/UICanvesOne/FireOne")
        player.press_at(button if button and attempt % 2 == 0 else view)
        try:
            killed = player.wait("a kill", lambda s: kills(s) >= 1, seconds=1.5)
            break
        except Failure:
            continue
    if killed is None:
        player.shot("no-kill")
        state = player.state()
        raise Failure(f"phone: ten shots at the aimed enemy killed nobody (rounds {rounds(state)}, "
                      f"buttons {buttons(state)})")
    paid = player.wait("the kill's pay in the save", lambda s: cash(s) != cash_before, seconds=5)
    check(cash(paid) - cash_before == KILL_PAY * kills(paid),
          f"phone: {kills(paid)} kill(s) paid {cash(paid) - cash_before}, not {KILL_PAY} each")
    player.shot("kill")
    # Once the browser's storage has it, a reload keeps it.
    player.wait("the save stored", lambda s: browser.evaluate("window.longshot.saved()") > synced,
                seconds=5)
    kept = cash(paid)
    browser.navigate(base + "/")
    reloaded = player.wait("the menu after a reload", lambda s: s["scene"] == "MainMenu", seconds=60)
    check(cash(reloaded) == kept, f"phone: after a reload the cash is {cash(reloaded)}, not {kept}")
    figures["phone: cash kept over a reload"] = kept


def hidden_pauses(player, browser):
    # The page hidden (another tab, the phone's home screen): the level stands under the veil.
    browser.evaluate(
        "Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
        "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
        "document.dispatchEvent(new Event('visibilitychange')); true")
    paused = player.wait("the veil", lambda s: s["away"], seconds=5, close_ads=False)
    clock = clock_text(paused)
    time.sleep(1.5)
    still = player.state()
    check(veil_text(still) == "Paused: click to go on", f"desktop: the veil says {veil_text(still)!r}")
    check(clock_text(still) == clock, f"desktop: the clock ran while hidden ({clock} to {clock_text(still)})")
    player.shot("hidden")


def kills(state):
    for item in state["layout"]["items"]:
        if item["path"] == "Canvas/UICanvesOne/EnemyKilledNumer":
            return int(item.get("text") or 0)
    return 0


def clock_text(state):
    for item in state["layout"]["items"]:
        if item["path"] == "Canvas/UICanvesOne/TimeText":
            return item.get("text")
    return None


def veil_text(state):
    return " ".join(v["text"] for v in state["layout"]["veil"] if "text" in v)


def rounds(state):
    for item in state["layout"]["items"]:
        if item["path"] == "hud/ammo":
            return item.get("text")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=Path)
    parser.add_argument("--only", choices=["desktop", "phone"])
    parser.add_argument("--shots")
    parser.add_argument("--figures")
    args = parser.parse_args()
    if not find_chromium():
        print("SKIP: no chromium (scripts/test.sh installs it where it can)")
        return 77
    server = serve_web.serve(args.page, "127.0.0.1", 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    figures = {}
    failed = 0
    kinds = [args.only] if args.only else ["desktop", "phone"]
    for kind in kinds:
        log = tempfile.TemporaryFile()
        browser = Browser(log=log)
        try:
            play(browser, base, kind == "phone", args.shots, figures)
            print(f"ok: {kind}")
        except (Failure, BrowserError) as fault:
            failed += 1
            print(f"FAIL: {kind}: {fault}")
            for line in browser.console()[-30:]:
                print(f"  console: {line}")
        finally:
            browser.close()
    server.shutdown()
    print(json.dumps(figures, indent=1))
    if args.figures:
        Path(args.figures).write_text(json.dumps(figures, indent=1) + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
