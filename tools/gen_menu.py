#!/usr/bin/env python3
"""Writes the boot screen and the main menu: assets/scenes/splash.json and MainMenu.json.

The menu is mostly repetition (thirty level buttons, eleven guns with their models and
name cards), so it is generated from the tables below. Edit the tables or the layout
here, run `python3 tools/gen_menu.py`, and commit the generator and its output together;
`python3 tools/gen_menu.py --check` only compares them.

UI positions are in the 1280 x 720 reference, relative to the parent's rectangle, y down.
"""

import json
import pathlib
import sys

SCENES = pathlib.Path(__file__).resolve().parent.parent / "assets" / "scenes"

# ---------------------------------------------------------------------------------------
# Tables

# The ad facade's release configuration: unit identifiers of the mobile ads SDK, the
# video-ad network's game identifier and placements, and the banners' first anchors.
# Debug builds load the SDK's sample units instead. The optional log lines stay off.
AD_SETTINGS = {
    "isShowLogs": False,
    "BannerAdUnitId": "longshot/banner",
    "RectBannerAdUnitId": "longshot/mrec",
    "interstitialAdUnitId": "longshot/interstitial",
    "interstitialAdUnitIdSplash": "longshot/interstitial-splash",
    "rewardedAdUnitId": "longshot/rewarded",
    "kestrelId": "longshot-game",
    "VIDEO_PLACEMENT": "video",
    "REWARDED_VIDEO_PLACEMENT": "rewardedVideo",
    "bannerAdPosition": "top",
    "RectBannerAdPosition": "bottom-left",
}

# The store's guns by store index: display-object field, card title, picture. The titles are
# the names the level's rack gives the same guns, so the store and the hand agree; none is a
# real maker's.
GUNS = [
    ("SVD", "Hunter", "svd"),
    ("M4a1", "Ranger", "m4a1"),
    ("M107", "Marksman", "m107"),
    ("Sniper", "Falcon", "sniper"),
    ("AWP", "Viper", "awp"),
    ("Barrett", "Warden", "barrett"),
    ("BarrettSeven", "Tempest", "barrett7"),
    ("BarrettEight", "Phantom", "barrett8"),
    ("BarrettNine", "Reaper", "barrett9"),
    ("BarrettTen", "Titan", "barrett10"),
    ("Barretteleven", "Longshot", "barrett11"),
]

# Prices of guns 1 to 10 (the first gun is free). A first win pays 150 a kill; winning every
# level once pays 87 000 in all, and buying the guns in order opens one every two to four
# levels, the last around level twenty-six.
GUN_PRICES = [800, 1500, 2500, 3500, 5000, 6500, 8000, 10000, 12500, 15000]

# The level handlers by level index, spelled as the menu controller answers them.
LEVEL_HANDLERS = [
    "Levelone", "LevelTwo", "LevelThree", "LevelFour", "LevelFive", "LevelSix",
    "LevelSeven", "LevelEight", "LevelNine", "LevelTen", "LevelEleven", "LevelTwelve",
    "LevelThirteen", "LevelFourteen", "LevelFifteen", "LevelSixteen", "LevelSeventeen",
    "LevelEighteen", "LevelNinteen", "LevelTwenty", "LevelTwentyOne", "LevelTwentyTwo",
    "LevelTwentyThree", "LevelTwentyFour", "LevelTwentyFive", "LevelTwentySix",
    "LevelTwentySeven", "LevelTwntyeEight", "LevelTwentynine", "LevelThirty",
]

# The game's own pages; links leave the game only through these.
LINKS = {
    "more_games": "https://longshot.example/more-games",
    "privacy": "https://longshot.example/privacy",
    "rate": "https://longshot.example/rate",
}

COLOURS = {
    "backdrop": "#10161cff",
    "panel": "#1b252ee6",
    "overlay": "#000000b3",
    "button": "#c8892bff",
    "button_dark": "#2e3b47ff",
    "locked": "#3a3f45ff",
    "lock": "#f2c14eff",
    "dimmed": "#10161c90",
    "stage": "#5a6f85a0",
    "text": "#ffffff",
    "gold": "#f2c14e",
    "warning": "#e5533d",
}

# ---------------------------------------------------------------------------------------
# Building blocks


def rect(x=0, y=0, width=100, height=40, anchor="centre"):
    return {"class": "UiRect", "anchor": anchor, "x": x, "y": y, "width": width, "height": height}


def image(colour, sprite="", takes_clicks=False):
    component = {"class": "Image", "colour": COLOURS.get(colour, colour)}
    if sprite:
        component["sprite"] = sprite
    if takes_clicks:
        component["raycastTarget"] = True
    return component


def label(text, size=24, colour="text", align="centre"):
    return {"class": "Text", "text": text, "colour": COLOURS.get(colour, colour),
            "fontSize": size, "alignment": align}


def call(handler, arg=None):
    return handler if arg is None else {"call": handler, "arg": arg}


def obj(name, components=(), children=(), shown=True, **extra):
    o = {"name": name}
    if not shown:
        o["shown"] = False
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def panel(name, children, colour="backdrop", shown=True):
    """A screen: its backing covers the screen and takes the clicks that miss its controls,
    so nothing behind it is pressed."""
    return obj(name, [rect(anchor="stretch", width=0, height=0), image(colour, takes_clicks=True)],
               children, shown=shown)


def text_box(name, text, x, y, width, height, size=24, colour="text", anchor="centre",
             align="centre", extra=(), shown=True):
    return obj(name, [rect(x, y, width, height, anchor), label(text, size, colour, align),
                      *extra], shown=shown)


def button(name, caption, x, y, width, height, on_click, colour="button", anchor="centre",
           pressable=True, children=(), shown=True, size=28):
    kids = list(children)
    if caption:
        kids.append(text_box("Label", caption, 0, 0, width, height, size))
    return obj(name, [rect(x, y, width, height, anchor), image(colour),
                      {"class": "Button", "pressable": pressable, "onClick": on_click}],
               kids, shown=shown)


def cash_box(name, x, y, anchor="top-right"):
    """A cash display: a coin icon and the label the controller fills every frame."""
    return obj(name, [rect(x, y, 220, 56, anchor), image("button_dark")], [
        obj("Coin", [rect(-80, 0, 40, 40), image("gold", "coin")]),
        text_box("Amount", "0", 24, 0, 150, 48, 30, "gold", align="left"),
    ])


def sound(name, clip):
    return obj(name, [{"class": "AudioSource", "clip": clip}])


def model(name, picture, x, y, width, height, rotator, shown=True, children=()):
    """A gun (or part of one) on show, turned by its rotator."""
    return obj(name, [rect(x, y, width, height), image("text", picture), {"class": rotator}],
               children, shown=shown)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def format_component(c, pad):
    """A component on one line, or a field a line when it would be long."""
    line = pad + compact(c)
    if len(line) <= 110:
        return line
    fields = [pad + "  " + compact(k) + ": " + compact(v) for k, v in c.items()]
    return pad + "{\n" + ",\n".join(fields) + "\n" + pad + "}"


def format_object(o, indent):
    """One object per block: its own keys on one line, a line per component, then children."""
    pad = " " * indent
    head = {k: v for k, v in o.items() if k not in ("components", "children")}
    lines = [pad + "{" + compact(head)[1:-1]]
    if "components" in o:
        parts = [format_component(c, pad + "  ") for c in o["components"]]
        lines[-1] += ', "components": ['
        lines.append(",\n".join(parts))
        lines.append(pad + "]")
    if "children" in o:
        lines[-1] += ', "children": ['
        lines.append(",\n".join(format_object(c, indent + 2) for c in o["children"]))
        lines.append(pad + "]")
    lines[-1] += "}"
    return "\n".join(lines)


# With --check nothing is written: a committed scene that differs from what this file
# would write is reported, and the run fails.
CHECK_ONLY = "--check" in sys.argv[1:]
stale = []


def write(scene, objects):
    path = SCENES / f"{scene}.json"
    body = ",\n".join(format_object(o, 2) for o in objects)
    text = '{"scene": "%s", "objects": [\n%s\n]}\n' % (scene, body)
    json.loads(text)  # the layout above must stay valid JSON
    if CHECK_ONLY:
        if not path.exists() or path.read_text() != text:
            stale.append(path)
        return
    SCENES.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    print(f"wrote {path}")


def progress_bar(name, percent_label, y, width=640):
    """A track whose gold fill follows the percentage its label counts."""
    return obj(name, [rect(0, y, width, 16), image("button_dark"),
                      {"class": "LoadingBar", "percent": percent_label}], [
        obj("Fill", [rect(0, 0, 0, 16, "left"), image("gold")]),
    ])


# ---------------------------------------------------------------------------------------
# The boot screen


def splash():
    screen = obj("BootCanvas", [rect(anchor="stretch", width=0, height=0)], [
        panel("Backdrop", [
            text_box("Title", "LONGSHOT", 0, -120, 900, 140, 96, "gold"),
            text_box("Subtitle", "a sniper's war in thirty missions", 0, -30, 900, 50, 30),
            progress_bar("Bar", "BootCanvas/Backdrop/Percent", 160),
            text_box("Percent", "0%", 0, 210, 300, 60, 40),
        ]),
    ])
    boot = obj("BootScreen", [{"class": "loading", "numbar": "BootCanvas/Backdrop/Percent"}])
    # Both are kept for the whole run; the facade's camera takes the strict quality tier's
    # aspect ratio on small devices.
    ads = obj("AllAdsSettings", [{"class": "AllAdsSettings", **AD_SETTINGS}],
              [obj("AdCamera", [{"class": "Camera"}])])
    music = obj("SoundManager", [
        {"class": "AudioSource", "clip": "menu_theme", "loop": True, "playOnAwake": True},
        {"class": "SoundManager"},
    ])
    write("splash", [screen, boot, ads, music])


# ---------------------------------------------------------------------------------------
# The main menu

CANVAS = "Canvas"
MAIN = f"{CANVAS}/MainMenuPanel"
MODE = f"{CANVAS}/ModeSelectionpanel"
MISSION = f"{CANVAS}/MissionSelectionPanel"
STORE = f"{CANVAS}/StorePanel"
LOADING = f"{CANVAS}/LoadingPanel"
SETTINGS = f"{CANVAS}/SettingPanel"
EXIT = f"{CANVAS}/ExitPanel"


def main_menu_panel():
    click = "GamePlayManager.CSound"
    emblem = obj("Emblem", [rect(-420, -40, 260, 260), image("#00000000")], [
        obj("OuterRing", [rect(0, 0, 260, 260), image("gold", "ring_outer"),
                          {"class": "RotatCircle", "speed": 0.5}]),
        obj("InnerRing", [rect(0, 0, 200, 200), image("gold", "ring_inner"),
                          {"class": "Rotatenew", "speed": 0.5}]),
        obj("Crosshair", [rect(0, 0, 120, 120), image("text", "crosshair"),
                          {"class": "GunRotation"}]),
    ])
    hero = model("HeroGun", "gun_svd", 400, -40, 420, 160, "RotateGuns", children=[
        model("ScopeWheel", "scope_wheel", 20, -50, 40, 40, "rotatewheel"),
    ])
    return panel("MainMenuPanel", [
        text_box("Title", "LONGSHOT", 0, 60, 900, 120, 88, "gold", anchor="top"),
        text_box("Tagline", "One breath. One shot. One kill.", 0, 150, 900, 44, 28,
                 anchor="top", extra=[{"class": "Typetext", "letterPause": 0.05}]),
        cash_box("CashBox", -30, 30),
        emblem,
        hero,
        button("PlayButton", "PLAY", 0, 40, 320, 80,
               [click, "GamePlayManager.StartGame", "GamePlayManager.Cancel"], size=40),
        button("ShopButton", "GUN STORE", 0, 140, 320, 64, [click, "GamePlayManager.Shop"]),
        button("FreeCashButton", "+500 CASH (video)", 0, 220, 320, 56,
               [click, "GamePlayManager.watch_video"], colour="button_dark", size=24),
        button("SettingsButton", "", 40, 40, 80, 80, [click, "GamePlayManager.Settings"],
               anchor="top-left", children=[obj("Icon", [rect(0, 0, 56, 56),
                                                            image("text", "gear")])]),
        button("QuitButton", "", -40, -40, 80, 80, [click, "GamePlayManager.Quit"],
               anchor="bottom-right", colour="button_dark",
               children=[obj("Icon", [rect(0, 0, 56, 56), image("text", "power")])]),
        button("MoreGamesButton", "MORE GAMES", 0, -40, 200, 56,
               [click, call("GamePlayManager.all_link_click", LINKS["more_games"])],
               anchor="bottom", colour="button_dark", size=22),
        button("PrivacyButton", "PRIVACY", -180, -40, 200, 56,
               [click, call("GamePlayManager.all_link_clicsk", LINKS["privacy"])],
               anchor="bottom-right", colour="button_dark", size=22),
    ])


def mode_selection_panel():
    click = "GamePlayManager.CSound"
    return panel("ModeSelectionpanel", [
        text_box("Title", "SELECT MODE", 0, 50, 800, 90, 64, "gold", anchor="top"),
        cash_box("CashBox", -30, 30),
        button("CampaignMode", "", -230, -40, 400, 280, [click, "GamePlayManager.ModeSelection"],
               colour="button_dark", children=[
                   obj("Picture", [rect(0, -30, 360, 190), image("panel", "mode_campaign")]),
                   text_box("Caption", "CAMPAIGN", 0, 100, 360, 50, 34, "gold"),
               ]),
        button("DayMode", "", 230, -40, 400, 280, [click, "GamePlayManager.DAYMODE"],
               colour="button_dark", children=[
                   obj("Picture", [rect(0, -30, 360, 190), image("panel", "mode_day")]),
                   text_box("Caption", "DAY OPS", 0, 100, 360, 50, 34, "gold"),
               ]),
        button("StartButton", "START", 0, -60, 300, 76,
               [click, "GamePlayManager.Selectthelevel"], anchor="bottom", shown=False, size=36),
        button("BackButton", "BACK", 40, 40, 160, 60,
               ["GamePlayManager.BSound", "GamePlayManager.ModeSelectionBackButtpn",
                "GamePlayManager.show_banner"], anchor="top-left", colour="button_dark"),
    ], shown=False)


def level_button(index):
    """A level button: locked until the controller opens it; its first child is the lock,
    beside the number, and under the number the best stars won on the level."""
    columns, rows, width, height, gap = 6, 5, 100, 80, 14
    row, column = divmod(index, columns)
    x = round((column - (columns - 1) / 2) * (width + gap))
    y = round((row - (rows - 1) / 2) * (height + 16))
    stars = obj("Stars", [rect(0, 22, 90, 24), {"class": "LevelStars", "levelIndex": index}],
                [obj(f"Star{k + 1}", [rect(-30 + 30 * k, 0, 24, 24), image("gold", "star")],
                     shown=False) for k in range(3)])
    return button(f"Level{index + 1:02d}", "", x, y, width, height,
                  ["GamePlayManager.CSound", f"GamePlayManager.{LEVEL_HANDLERS[index]}"],
                  colour="locked", pressable=False, children=[
                      obj("Lock", [rect(-38, -27, 20, 20), image("text", "padlock")]),
                      text_box("Number", str(index + 1), 0, -12, 50, 44, 34),
                      stars,
                  ])


def mission_selection_panel():
    return panel("MissionSelectionPanel", [
        text_box("Title", "SELECT MISSION", 0, 52, 800, 76, 56, "gold", anchor="top"),
        cash_box("CashBox", -30, 30),
        # Centred, and narrow enough that the bottom-left banner covers no level.
        obj("Grid", [rect(0, 10, 1000, 470)], [level_button(i) for i in range(30)]),
        button("StartButton", "CONTINUE", -40, -30, 280, 70,
               ["GamePlayManager.CSound", "GamePlayManager.AfterSelectLevel"],
               anchor="bottom-right", shown=False, size=32),
        button("BackButton", "BACK", 40, 40, 160, 60,
               ["GamePlayManager.BSound", "GamePlayManager.MSBackButtpn"], anchor="top-left",
               colour="button_dark"),
    ], shown=False)


def notice(name, text, hint=None):
    """A notice over the showcase: a dark card the words stand out on, and under them, when
    given, what the player can do about it."""
    if not hint:
        return obj(name, [rect(0, -20, 560, 90), image("#000000d8")],
                   [text_box("Text", text, 0, 0, 560, 90, 44, "warning")], shown=False)
    return obj(name, [rect(0, -20, 640, 130), image("#000000d8")], [
        text_box("Text", text, 0, -22, 640, 70, 44, "warning"),
        text_box("Hint", hint, 0, 38, 640, 40, 24)], shown=False)


def store_panel():
    click = "GamePlayManager.CSound"
    switch = "GamePlayManager.GunSwitchSound"
    models = [model(f"Model{i:02d}", f"gun_{picture}", 0, 0, 640, 260, "RotateGuns",
                    shown=(i == 0)) for i, (_, _, picture) in enumerate(GUNS)]
    cards = [text_box(field, title, 0, 0, 520, 60, 40, "gold", shown=(i == 0))
             for i, (field, title, _) in enumerate(GUNS)]
    store = {
        "class": "StoreControler",
        "GunsModel": [f"{STORE}/Showcase/Model{i:02d}" for i in range(len(GUNS))],
        "gunprice": GUN_PRICES,
        "TotalCoins": f"{STORE}/CashBox/Amount",
        "GunPrice": f"{STORE}/PriceTag/Price",
        "buybtn": f"{STORE}/BuyButton",
        "Equiped": f"{STORE}/EquipHint",
        "Notenoughcash": f"{STORE}/NotEnoughCash",
        "next": f"{STORE}/NextButton",
        "previous": f"{STORE}/PreviousButton",
        **{field: f"{STORE}/GunCards/{field}" for field, _, _ in GUNS},
        "locks": f"{STORE}/Lock",
    }
    # Shown in the data, so the store starts with the menu (and sets the game back to
    # normal speed); the menu controller hides it on its first frame.
    return obj("StorePanel", [rect(anchor="stretch", width=0, height=0), image("backdrop"),
                              store], [
        text_box("Title", "GUN STORE", 0, 52, 800, 76, 56, "gold", anchor="top"),
        cash_box("CashBox", -30, 30),
        obj("Showcase", [rect(0, -20, 700, 360)],
            [obj("Stage", [rect(0, 0, 700, 360), image("stage", "stage")])] + models),
        obj("GunCards", [rect(0, 190, 520, 60)], cards),
        # A locked gun is seen dimmed behind a veil, a small padlock at its corner.
        obj("Lock", [rect(0, -20, 700, 360), image("dimmed")], [
            obj("Badge", [rect(300, -130, 56, 56), image("lock", "lock-badge")])], shown=False),
        # The price and BUY (or the badge) stand as one pair, clear of PLAY at the corner.
        obj("PriceTag", [rect(-40, 250, 360, 50), image("button_dark")], [
            text_box("Price", "Free", 0, 0, 360, 50, 32, "gold"),
        ]),
        text_box("EquipHint", "Buy this gun to take it into battle", 0, 300, 600, 36, 22,
                 shown=False),
        # An owned gun on show is the one taken into battle: the badge says so.
        obj("EquippedBadge", [rect(210, 250, 180, 56),
                              {"class": "EquippedBadge", "buybtn": f"{STORE}/BuyButton",
                               "badge": f"{STORE}/EquippedBadge/Badge"}], [
            obj("Badge", [rect(anchor="stretch", width=0, height=0), image("#2e7d32ff")], [
                obj("Tick", [rect(-64, 0, 30, 30), image("text", "tick")]),
                text_box("Label", "EQUIPPED", 16, 0, 140, 40, 24),
            ]),
        ]),
        button("BuyButton", "BUY", 220, 250, 160, 60, [click, "StoreControler.buy"],
               shown=False, size=32),
        notice("NotEnoughCash", "Not enough cash!", "Every kill in a level earns 150 cash"),
        button("PreviousButton", "<", 60, 0, 90, 120, [switch, "StoreControler.PREVIOUS"],
               anchor="left", colour="button_dark", size=56),
        button("NextButton", ">", -60, 0, 90, 120, [switch, "StoreControler.NEXT"],
               anchor="right", colour="button_dark", size=56),
        button("PlayButton", "PLAY", -40, -30, 260, 76,
               [click, "GamePlayManager.hide_banner", "GamePlayManager.PLAY"],
               anchor="bottom-right", size=40),
        button("BackButton", "BACK", 40, 40, 160, 60,
               ["GamePlayManager.BSound", "GamePlayManager.StoreBackButton"], anchor="top-left",
               colour="button_dark"),
    ])


def loading_panel():
    return panel("LoadingPanel", [
        obj("Spinner", [rect(0, -60, 220, 220)], [
            obj("OuterRing", [rect(0, 0, 220, 220), image("gold", "ring_outer"),
                              {"class": "RotatCircle", "speed": 3}]),
            obj("InnerRing", [rect(0, 0, 160, 160), image("gold", "ring_inner"),
                              {"class": "Rotatenew", "speed": 3}]),
        ]),
        text_box("Percent", "0%", 0, 90, 300, 60, 44),
        progress_bar("Bar", f"{LOADING}/Percent", 130, 560),
        # Narrow enough to keep clear of the medium rectangle at the bottom left.
        text_box("Tip", "Tip: each kill pays 150 cash for better guns.", 0,
                 170, 620, 40, 24, extra=[{"class": "Typetext", "letterPause": 0.02}]),
        cash_box("CashBox", -30, 30),
        button("SkipButton", "SKIP", -40, -30, 160, 56, ["GamePlayManager.PlayGame"],
               anchor="bottom-right", colour="button_dark", size=24),
    ], shown=False)


def toggle(name, caption, y, manager_call, icon, sprite):
    """A settings toggle: the icon says what it switches, the icon's slash and the knob's
    side show the saved state as well as the colour does; the button flips it."""
    def state(on):
        look = "on" if on else "off"
        return obj(f"{icon}{'On' if on else 'Off'}", [rect(0, 0, 200, 72)], [
            obj("Icon", [rect(-60, 0, 56, 56), image("gold" if on else "text", f"{sprite}_{look}")]),
            obj("Switch", [rect(40, 0, 90, 48), image("#3cb043ff" if on else "#d03030ff",
                                                      f"toggle_{look}")]),
        ], shown=on)
    return button(name, "", 100, y, 200, 72, [manager_call, "GamePlayManager.CSound"],
                  colour="button_dark", children=[
                      state(True), state(False),
                      text_box("Caption", caption, -260, 0, 240, 60, 30, align="left"),
                  ])


def setting_panel():
    return panel("SettingPanel", [
        obj("Window", [rect(0, 0, 640, 520), image("backdrop")], [
            text_box("Title", "SETTINGS", 0, -210, 600, 70, 52, "gold"),
            # The music manager's key silences the effects, the sound manager's mutes the
            # music: each toggle wears the icon of what it switches.
            toggle("MusicToggle", "Effects", -100, "MusicManager.MutePressed", "Music", "sound"),
            toggle("SoundToggle", "Music", 0, "GamePlayManager.sound_on_off", "Sound", "music"),
            toggle("WeaponSoundToggle", "Gunfire", 100, "AutoSHootManager.MutePressed",
                   "ASHOOTSound", "ashootsound"),
            button("RateButton", "RATE US", -140, 200, 220, 60,
                   ["GamePlayManager.CSound", call("GamePlayManager.all_link_click",
                                                   LINKS["rate"])], colour="button_dark"),
            button("BackButton", "BACK", 140, 200, 220, 60,
                   ["GamePlayManager.BSound", "GamePlayManager.Back"]),
        ]),
    ], colour="overlay", shown=False)


def exit_panel():
    return panel("ExitPanel", [
        obj("Window", [rect(0, 0, 560, 300), image("backdrop")], [
            text_box("Question", "Leave the range?", 0, -70, 500, 70, 44),
            button("YesButton", "YES", -130, 70, 200, 70,
                   ["GamePlayManager.CSound", "GamePlayManager.Yes"]),
            button("NoButton", "NO", 130, 70, 200, 70,
                   ["GamePlayManager.BSound", "GamePlayManager.No"], colour="button_dark"),
        ]),
    ], colour="overlay", shown=False)


def menu_controller():
    settings = f"{SETTINGS}/Window"
    controller = {
        "class": "GamePlayManager",
        "MainMenuPanel": MAIN,
        "ModeSelectionpanel": MODE,
        "MissionSelectionPanel": MISSION,
        "StorePanel": STORE,
        "LoadingPanel": LOADING,
        "SettingPanel": SETTINGS,
        "ExitPanel": EXIT,
        "StartButtonModeSelction": f"{MODE}/StartButton",
        "StartButtonLevelSelction": f"{MISSION}/StartButton",
        "MusicOn": f"{settings}/MusicToggle/MusicOn",
        "MusicOff": f"{settings}/MusicToggle/MusicOff",
        "SoundOn": f"{settings}/SoundToggle/SoundOn",
        "SoundOff": f"{settings}/SoundToggle/SoundOff",
        "ASHOOTSoundOn": f"{settings}/WeaponSoundToggle/ASHOOTSoundOn",
        "ASHOOTSoundOff": f"{settings}/WeaponSoundToggle/ASHOOTSoundOff",
        "number": f"{LOADING}/Percent",
        "ClickSound": "MenuController/ClickSound",
        "BackSound": "MenuController/BackSound",
        "GunSSound": "MenuController/GunSwitchSound",
        "levels": [f"{MISSION}/Grid/Level{i + 1:02d}" for i in range(30)],
        "coins1": f"{MAIN}/CashBox/Amount",
        "coins2": f"{MODE}/CashBox/Amount",
        "coins3": f"{MISSION}/CashBox/Amount",
        "coins4": f"{LOADING}/CashBox/Amount",
    }
    return obj("MenuController", [controller], [
        sound("ClickSound", "click"),
        sound("BackSound", "back"),
        sound("GunSwitchSound", "gun_switch"),
    ])


def main_menu():
    # Scene order matters once: the store comes before the controller, so the store has its
    # first frame before the controller's first frame hides it.
    canvas = obj(CANVAS, [rect(anchor="stretch", width=0, height=0)], [
        main_menu_panel(),
        mode_selection_panel(),
        mission_selection_panel(),
        store_panel(),
        loading_panel(),
        setting_panel(),
        exit_panel(),
    ])
    audio = obj("AudioToggles", [{"class": "MusicManager"}, {"class": "AutoSHootManager"}])
    write("MainMenu", [canvas, menu_controller(), audio])


if __name__ == "__main__":
    splash()
    main_menu()
    for path in stale:
        print(f"{path} is not what tools/gen_menu.py writes; run it and commit both",
              file=sys.stderr)
    sys.exit(1 if stale else 0)
