#!/usr/bin/env python3
"""The browser build played in a headless Chromium, as a player would: at a desktop size
with the mouse, and at a phone's size (390x844) by touch. Checks read the page's own
state (window.longshot.state(): scene, prefs, the last frame's layout) and screenshots.

    page_test.py PAGE_DIR [--only desktop|phone|phone-fire-button|phone-win] [--shots DIR]
                 [--figures FILE]
"""

import argparse
import json
import math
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
    level = tap_into_level_one(player, pressed)
    check(pressed and pressed[0] == "PlayButton", f"{kind}: the way in did not start with PLAY: {pressed}")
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

    # Firing shoots: the gun's rounds go down. On a phone by the level's own Fire button,
    # shown once its auto fire is off.
    fire_at = view
    if touch:
        state = player.state()
        if centre(state, FIRE_BUTTON) is None:
            player.press_at(centre(state, "Canvas/UICanvesOne/AutoFireToggle"))
            state = player.wait("the Fire button once auto fire is off", lambda s: centre(s, FIRE_BUTTON))
        fire_at = centre(state, FIRE_BUTTON)
    rounds_before = rounds(player.state())
    player.press_at(fire_at)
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
    # Fire by touch: the level's own Fire button alone, until the enemy falls.
    killed = None
    for attempt in range(10):
        button = player.wait("the Fire button", lambda s: centre(s, FIRE_BUTTON))
        player.press_at(centre(button, FIRE_BUTTON))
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


# The touch controls a phone's level shows: the window's own and the level's Fire button.
TOUCH_CONTROLS = ["touch/scope", "touch/reload", "touch/grenade", "Canvas/UICanvesOne/FireOne"]
FIRE_BUTTON = "Canvas/UICanvesOne/FireOne"


def rect_of(state, path):
    for item in state["layout"]["items"]:
        if item["path"] == path:
            return item["rect"]
    return None


def middle(rect):
    x, y, w, h = rect
    return x + w / 2, y + h / 2


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def view_centre(state):
    # The crosshair: the middle of the game's canvas, wherever the page letterboxes it.
    return middle(rect_of(state, "Canvas"))


def tap_into_level_one(player, pressed=None):
    """Presses the button furthest along the way to level one that shows, until it plays;
    the names of the buttons pressed go to `pressed`."""
    for _ in range(16):
        state = player.wait("a button on the way to level one",
                            lambda s: s["scene"] == "GamePlay" or any(centre(s, p) for p in WAY_TO_LEVEL_ONE))
        if state["scene"] == "GamePlay":
            break
        path = next(p for p in reversed(WAY_TO_LEVEL_ONE) if centre(state, p))
        if pressed is not None:
            pressed.append(path.rsplit("/", 1)[-1])
        player.press_at(centre(state, path))
        time.sleep(0.6)
    return player.wait("level one's view", lambda s: s["scene"] == "GamePlay" and s["layout"]["camera"],
                       seconds=30)


def check_touch_controls(state, kind):
    """Each touch control is drawn inside the game's canvas, clear of the others and of
    the level's own buttons."""
    canvas = rect_of(state, "Canvas")
    rects = {path: rect_of(state, path) for path in TOUCH_CONTROLS}
    for path, rect in rects.items():
        check(rect is not None, f"{kind}: {path} is not drawn ({buttons(state)})")
        check(rect[0] >= canvas[0] - 1 and rect[1] >= canvas[1] - 1 and
              rect[0] + rect[2] <= canvas[0] + canvas[2] + 1 and rect[1] + rect[3] <= canvas[1] + canvas[3] + 1,
              f"{kind}: {path} at {rect} is outside the game's canvas {canvas}")
        check(rect[2] >= 20 and rect[3] >= 20, f"{kind}: {path} is too small for a finger: {rect}")
    paths = list(rects)
    for i, a in enumerate(paths):
        for b in paths[i + 1:]:
            check(not overlap(rects[a], rects[b]), f"{kind}: {a} {rects[a]} overlaps {b} {rects[b]}")
        for other in ("Canvas/UICanvesOne/PauseButton", "Canvas/UICanvesOne/AutoFireToggle"):
            if rect_of(state, other):
                check(not overlap(rects[a], rect_of(state, other)), f"{kind}: {a} overlaps {other}")
    return rects


def nearest_zone(state, point, part="body"):
    """The enemy's body (or head) on screen nearest to point, if any is in view."""
    best = None
    for zone in state["layout"]["zones"]:
        if zone["zone"] != part:
            continue
        x, y = middle(zone["rect"])
        distance = math.hypot(x - point[0], y - point[1])
        if best is None or distance < best[0]:
            best = (distance, zone["rect"])
    return best[1] if best else None


def nearest_enemy(state, point):
    zone = nearest_zone(state, point)
    return middle(zone) if zone else None


class HeldFinger:
    """A second finger kept down (on the Steady button) while the first drags and taps: each
    touch event then lists both, as a touch screen reports them."""

    ID = 7

    def __init__(self, browser, point):
        self.browser, self.point = browser, {"x": point[0], "y": point[1], "id": self.ID}
        self.send("touchStart", [])

    def send(self, kind, others):
        self.browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [self.point] + others})

    def drag(self, points, pause=0.03):
        finger = lambda p: [{"x": p[0], "y": p[1], "id": 1}]
        self.send("touchStart", finger(points[0]))
        for point in points[1:]:
            time.sleep(pause)
            self.send("touchMove", finger(point))
        time.sleep(pause)
        self.lift_other()

    def lift_other(self):
        # The browser's emulation lifts one finger of two only after a start: after moves both
        # are lifted and the held one put straight back (the breath, eased, hardly notices).
        self.lift()
        self.send("touchStart", [])

    def tap(self, point, hold=0.1):
        self.send("touchStart", [{"x": point[0], "y": point[1], "id": 1}])
        time.sleep(hold)
        self.lift_other()

    def lift(self):
        self.browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


LOOK_DEGREES_PER_PIXEL = 0.12  # a finger's drag turns the view as the mouse does


def drag_aim(player, tolerance, start, finger=None, part="body", normal_fov=60):
    """Drags a finger on the view until the enemy's body (or head) nearest the crosshair
    sits under it: each drag is sized from the angle to it, through the turn a pixel of
    drag makes (narrower through the scope)."""
    for _ in range(5):
        state = player.state()
        aim = view_centre(state)
        zone = nearest_zone(state, aim, part)
        if zone is None:
            return False
        at = middle(zone)
        dx, dy = at[0] - aim[0], at[1] - aim[1]
        # Well inside: a share of its size on screen (or, from 1 up, pixels).
        if tolerance >= 1:
            if math.hypot(dx, dy) <= tolerance:
                return True
        elif abs(dx) <= max(1.5, zone[2] * tolerance) and abs(dy) <= max(1.5, zone[3] * tolerance):
            return True
        fov = state["layout"]["fieldOfView"]
        focal = rect_of(state, "Canvas")[3] / 2 / math.tan(math.radians(fov / 2))
        per_pixel = LOOK_DEGREES_PER_PIXEL * fov / normal_fov
        move = [math.degrees(math.atan(d / focal)) / per_pixel for d in (dx, dy)]
        while abs(move[0]) > 0.5 or abs(move[1]) > 0.5:
            part_move = [max(-120, min(120, m)) for m in move]
            steps = 4
            (finger or player.browser).drag(
                [(start[0] + part_move[0] * i / steps, start[1] + part_move[1] * i / steps)
                 for i in range(steps + 1)])
            move = [m - p for m, p in zip(move, part_move)]
        time.sleep(0.15)
    return False


def text_button(state, text):
    """The middle of the shown button captioned text, if any."""
    for item in state["layout"]["items"]:
        if item.get("text") == text and item.get("button") is not None:
            return middle(item["rect"])
    return None


def phone_wins_by_taps(browser, base, shots, figures):
    """At a phone's size, by touch alone: taps through the menus into level one, auto fire
    off by its toggle, then each enemy aimed by dragging the view, the scope put up by its
    button and the shot fired by the level's Fire button, until the level is won."""
    player = Player(browser, base, True, shots)
    browser.open_page(390, 844, touch=True)
    browser.navigate(base + "/")
    player.wait("the main menu", lambda s: s["scene"] == "MainMenu", seconds=60)
    level = tap_into_level_one(player)
    # A page on a touch screen shows the touch controls before any finger.
    for path in ("touch/scope", "touch/reload", "touch/grenade"):
        check(rect_of(level, path), f"phone: {path} is not drawn on entering the level")
    if centre(level, FIRE_BUTTON) is None:
        player.press_at(centre(level, "Canvas/UICanvesOne/AutoFireToggle"))
        level = player.wait("the Fire button once auto fire is off", lambda s: centre(s, FIRE_BUTTON))
    rects = check_touch_controls(level, "phone")
    figures["phone: touch controls (px)"] = {p.rsplit("/", 1)[-1]: [round(v) for v in r] for p, r in rects.items()}
    player.shot("touch-controls")
    debug = os.environ.get("LONGSHOT_WEB_DEBUG")
    normal_fov = level["layout"]["fieldOfView"]
    started = time.monotonic()
    failures = 0
    tries = 1
    while time.monotonic() - started < 240:
        state = player.wait("the level's view",
                            lambda s: s["scene"] == "GamePlay" and not s["layout"]["kill_cam"]["running"])
        if rect_of(state, "Canvas/WinPanel"):
            break
        retry = centre(state, "Canvas/TimeUpPanel/RetryButton") or centre(state, "Canvas/LosePanel/RetryButton")
        if retry:  # out of time or shot down: level one again, by its Retry button
            tries += 1
            player.press_at(retry)
            time.sleep(1)
            continue
        refusal = text_button(state, "No thanks")  # a top-up offered when hit hard
        if refusal or not rect_of(state, "touch/scope"):
            if refusal:
                player.press_at(refusal)
            time.sleep(0.3)
            continue
        aim = view_centre(state)
        start = (aim[0], aim[1] - 30)  # the drags start on the open view, over the crosshair
        if rect_of(state, "touch/zoom") and (failures >= 4 or nearest_enemy(state, aim) is None):
            # The scope is still up and shows nobody to hit: down, to look for the next.
            player.press_at(middle(rect_of(state, "touch/scope")))
            time.sleep(0.3)
            continue
        if failures >= 4 or nearest_enemy(state, aim) is None:
            # Nobody in view, or the one nearest is behind cover: look round.
            if debug:
                print(f"  {time.monotonic() - started:.0f} s: looking round")
            failures = 0
            browser.drag([(start[0] + dx, start[1]) for dx in range(0, 121, 30)])
            time.sleep(0.3)
            continue
        if not drag_aim(player, 6, start, normal_fov=normal_fov):  # near enough for the scope
            if debug:
                print(f"  {time.monotonic() - started:.0f} s: not aimed")
            failures += 1
            continue
        state = player.state()
        if not rect_of(state, "touch/scope"):
            continue
        if not rect_of(state, "touch/zoom"):
            player.press_at(middle(rect_of(state, "touch/scope")))
            try:
                player.wait("the scope up", lambda s: rect_of(s, "touch/zoom"), seconds=2)
            except Failure:
                continue
        # The middle zoom, by the slider, and the breath held by Steady for the finest aim.
        slider = rect_of(player.state(), "touch/zoom")
        steady = rect_of(player.state(), "touch/steady")
        button = centre(player.state(), FIRE_BUTTON)
        if not slider or not steady or button is None:
            continue
        player.press_at((slider[0] + slider[2] * 0.5, slider[1] + slider[3] / 2))
        time.sleep(0.3)
        held = HeldFinger(browser, middle(steady))
        time.sleep(0.3)
        aimed = drag_aim(player, 0.3, start, held, "head", normal_fov)  # a head shot fells at once
        if debug:
            print(f"  {time.monotonic() - started:.0f} s: scoped aim {aimed}")
        before = kills(player.state())
        held.tap(button)
        time.sleep(0.1)
        held.lift()
        try:
            player.wait("a kill", lambda s: kills(s) > before or rect_of(s, "Canvas/WinPanel"), seconds=1.3)
            failures = 0
        except Failure:
            failures += 1
        if debug:
            print(f"  {time.monotonic() - started:.0f} s: kills {kills(player.state())}, rounds "
                  f"{rounds(player.state())}")
    won = player.wait("the win panel", lambda s: rect_of(s, "Canvas/WinPanel"), seconds=10)
    player.shot("won")
    check(cash(won) >= 3 * KILL_PAY, f"phone: the level was won with {cash(won)} cash")
    figures["phone: level one won by taps in (s)"] = round(time.monotonic() - started, 1)
    figures["phone: plays of level one to the win"] = tries


def phone_fire_button_fires(browser, base, shots, figures):
    """The level's own Fire button, tapped alone (no tap on the view first), shoots."""
    player = Player(browser, base, True, shots)
    browser.open_page(390, 844, touch=True)
    browser.navigate(base + "/?script=/scripts/level-one-aimed.lss")
    state = player.wait("the level", lambda s: s["scene"] == "GamePlay" and s["layout"]["camera"], seconds=60)
    if centre(state, FIRE_BUTTON) is None:
        # Where the touch controls wait for a first finger: a short drag on the view.
        aim = view_centre(state)
        browser.drag([(aim[0], aim[1] - 30), (aim[0] + 2, aim[1] - 30)])
    state = player.wait("the Fire button", lambda s: centre(s, FIRE_BUTTON), seconds=5)
    before = rounds(state)
    player.press_at(centre(state, FIRE_BUTTON))
    player.wait("a shot from the Fire button", lambda s: rounds(s) != before, seconds=3)
    player.shot("fire-button")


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


# Phone cases of their own, each in a fresh browser.
TOUCH_CASES = {"phone-fire-button": phone_fire_button_fires, "phone-win": phone_wins_by_taps}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page", type=Path)
    parser.add_argument("--only", choices=["desktop", "phone"] + list(TOUCH_CASES))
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
    kinds = [args.only] if args.only else ["desktop", "phone"] + list(TOUCH_CASES)
    for kind in kinds:
        log = tempfile.TemporaryFile()
        browser = Browser(log=log)
        try:
            if kind in TOUCH_CASES:
                TOUCH_CASES[kind](browser, base, args.shots, figures)
            else:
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
