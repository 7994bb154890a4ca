#!/usr/bin/env python3
"""Writes assets/scenes/GamePlay.json, the level scene, from assets/levels.json.

Run it from anywhere (`python3 tools/gen_gameplay_scene.py`) and commit its output with it.
Pass --check to only compare the committed file with what would be written.

What the scene holds:
  * the player rig PlayerOne (hidden until the level controller shows it; a Camera child),
  * the HUD UICanvesOne and the pause, win, loss and time-up panels, the stickers, the top-up
    panels' notices, the fire buttons and the auto-fire tick,
  * thirty level environments, each one group object at its level's spot holding ground,
    cover, a wall and a metal tank,
  * thirty initial enemy groups and their reinforcement enemies, named by the level
    controller's field names and placed around their level's spot.

Geometry objects are plain boxes: centred on their position, their scale is their size.
Enemies are placed with their root at the centre of the body; the head sits above it.

Other parts of the game add their components through the hooks near the end
(PLAYER_COMPONENTS, ENEMY_COMPONENTS, ...), so that the file stays one generator's output.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import places  # noqa: E402  (the level layouts, beside this file)
import fight_spots  # noqa: E402

# ---------------------------------------------------------------------------------------
# The levels: assets/levels.json, the one level table (the game's C++ table is built from it)

sys.dont_write_bytecode = True  # leave no cache beside the tools
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import level_data  # noqa: E402
from level_data import (LEVEL_COUNT, environment_name, group_name,  # noqa: E402,F401
                        reinforcement_name)

LEVELS = level_data.load()
Y = LEVELS.player_height
SPOTS = LEVELS.spots
KILL_TARGETS = LEVELS.kill_targets
SCHEDULE = LEVELS.schedule
RIG_START = (0.0, Y, 0.0)  # level one's spot: the rig stays where the scene puts it
RIG_YAW = 0.0


def reinforcement_count(index):
    return LEVELS.reinforcement_count(index)


def initial_group_size(index):
    return LEVELS.initial_group_size(index)


# ---------------------------------------------------------------------------------------
# Placement

GROUND_TOP = Y - 0.5       # the rig's origin stands half a unit above the ground
EYE = Y + 0.8              # the camera's height
ENEMY_CENTRE = GROUND_TOP + 1.0
ENEMY_ARC = 75.0           # enemies stand within this many degrees of the view direction
NEAREST, FARTHEST = 25.0, 114.0  # sniping range (the level data promises 20 to 120)


def spot(index):
    return RIG_START[0::2] if SPOTS[index] is None else SPOTS[index]


def facing(index):
    """The view direction's yaw on a level, in degrees."""
    return RIG_YAW + LEVELS.turns[index]


def around(index, bearing, distance, height):
    """A point relative to the level's spot: bearing in degrees from the view direction."""
    yaw = math.radians(facing(index) + bearing)
    return [r(math.sin(yaw) * distance), r(height), r(math.cos(yaw) * distance)]


def r(value):
    return round(value, 2)


def enemy_slots(index, count):
    """Every enemy of a level gets a bearing of its own, so none hides another."""
    slots = []
    for j in range(count):
        bearing = -ENEMY_ARC + 2 * ENEMY_ARC * (j + 0.5) / count
        distance = NEAREST + (j * 53 + index * 17) % int(FARTHEST - NEAREST + 1)
        slots.append(around(index, bearing, distance, ENEMY_CENTRE))
    return slots


# ---------------------------------------------------------------------------------------
# Hooks for the components other parts of the game put into this scene

PLAYER_COMPONENTS = []     # the shooter kit's player (PlayerVitals, WeaponRack, ...)
CAMERA_COMPONENTS = [{"class": "Camera"}]
ENEMY_COMPONENTS = []      # the kit's enemy (EnemyHealth, NPC behaviour)
ZONE_COMPONENTS = {"head": [], "body": []}  # the kit's HitZone per zone
DRONE_COMPONENTS = []
GEOMETRY_COMPONENTS = []   # the kit's collider, on every box of level geometry
EXTRA_ROOTS = []           # whole objects of other parts (GunManager, kit managers)
PLAYER_CHILDREN = []       # the kit's parts of the rig beside the camera
ENEMY_CHILDREN = []        # the kit's parts of an enemy beside its zones
DRONE_CHILDREN = []
HUD_CHILDREN = []          # the kit's HUD labels
CANVAS_CHILDREN = []       # the kit's overlays
PANEL_CHILDREN = {"BuyingHealthPanel": [], "BuyingGernadepanel": []}  # the offers' buttons
SCENE_HOOKS = []           # functions given the finished object list, to add per-object data

# ---------------------------------------------------------------------------------------
# UI helpers

WHITE, GOLD, DARK, RED = "#ffffff", "#ffd040", "#000000b0", "#d03030"
CARD, DIM, LIGHT_DIM, GREEN = "#1b2530ff", "#00000080", "#00000060", "#3cb043"


def rect(anchor, x, y, w, h):
    return {"class": "UiRect", "anchor": anchor, "x": x, "y": y, "width": w, "height": h}


def label(name, text, anchor, x, y, w=200, h=40, size=24, colour=WHITE, shown=True):
    obj = {"name": name, "components": [
        rect(anchor, x, y, w, h), {"class": "Text", "text": text, "colour": colour,
                                   "fontSize": size}]}
    if not shown:
        obj["shown"] = False
    return obj


def low_health_edges():
    """The low-health cue: red along the edges of the view, deeper at the very edge, and none
    in the middle, where the targets and the scope's lens are."""
    bands = []
    for depth, colour in ((90, "#ff000030"), (34, "#ff000048")):
        side = min(depth, 28)  # top and bottom stay clear of the lens
        bands += [
            image(f"Left{depth}", "", "top-left", 0, 0, depth, 720, colour),
            image(f"Right{depth}", "", "top-right", 0, 0, depth, 720, colour),
            image(f"Top{depth}", "", "top-left", depth, 0, 1280 - 2 * depth, side, colour),
            image(f"Bottom{depth}", "", "bottom-left", depth, 0, 1280 - 2 * depth, side, colour),
        ]
    return {"name": "Lowhealth", "shown": False,
            "components": [rect("stretch", 0, 0, 1280, 720)], "children": bands}


def image(name, sprite, anchor, x, y, w, h, colour=WHITE, shown=True, children=None):
    obj = {"name": name}
    if not shown:
        obj["shown"] = False
    obj["components"] = [rect(anchor, x, y, w, h),
                         {"class": "Image", "colour": colour, "sprite": sprite}]
    if children:
        obj["children"] = children
    return obj


def button(name, caption, anchor, x, y, handlers, w=220, h=60, click=True, children=None):
    bindings = list(handlers) + (["GameManager.CSound"] if click else [])
    obj = {"name": name, "components": [
        rect(anchor, x, y, w, h), {"class": "Image", "colour": "#305080", "sprite": "button"},
        {"class": "Button", "onClick": bindings}]}
    kids = [label("Label", caption, "stretch", 0, 0, size=22)] if caption else []
    obj["children"] = kids + (children or [])
    return obj


def backing(colour, takes_clicks=True):
    """A screen's backdrop; one that takes clicks keeps them off the level behind it."""
    return [rect("stretch", 0, 0, 1280, 720),
            {"class": "Image", "colour": colour, "sprite": "panel", "raycastTarget": takes_clicks}]


def panel(name, title, children, colour=DARK, title_y=80, takes_clicks=True):
    return {"name": name, "shown": False, "components": backing(colour, takes_clicks),
            "children": [label("Title", title, "top", 0, title_y, 600, 80, size=48,
                               colour=GOLD)] + children}


def offer(name, title, price, children):
    """An offer over the level: a card in the middle of a dimmed screen. Its shades keep
    the clicks off the level; the top and bottom ones step aside while the time-up panel is
    up, whose title, figures and buttons keep to those strips, clear of the card."""
    card = image("Card", "panel", "centre", 0, 0, 760, 460, CARD)
    middle = 720 - TIME_UP_TOP - TIME_UP_BOTTOM
    shades = [
        shade("TopShade", "top", 0, TIME_UP_TOP),
        shade("MiddleShade", "top", TIME_UP_TOP, middle),
        shade("BottomShade", "bottom", 0, TIME_UP_BOTTOM)]
    path = CANVAS + "/" + name
    aside = {"class": "CoversAside", "panel": CANVAS + "/TimeUpPanel",
             "topCover": path + "/TopShade", "bottomCover": path + "/BottomShade"}
    return {"name": name, "shown": False,
            "components": backing("#00000000", takes_clicks=False) + [aside],
            "children": shades + [
        card,
        label("Title", title, "centre", 0, -180, 600, 70, size=44, colour=GOLD),
        image("Coin", "coin", "centre", -90, -115, 40, 40, GOLD),
        {"name": "Balance", "components": [
            rect("centre", 30, -115, 180, 40),
            {"class": "Text", "text": "0", "colour": GOLD, "fontSize": 30},
            {"class": "CashLabel"}]},
        label("Price", price, "centre", 0, -55, 600, 50, size=30)] + children}


def shade(name, anchor, y, height):
    return {"name": name, "components": [
        rect(anchor, 0, y, 1280, height),
        {"class": "Image", "colour": DIM, "sprite": "panel", "raycastTarget": True}]}


STAR_SLOT = "#ffffff30"  # a star not earned: its place, dim, under the gold one
STAR_XS = (("StarOne", -120), ("StarTwo", 0), ("StarThree", 120))


def stars(prefix):
    return [image(prefix + name, "star", "centre", x, -150, 90, 90, GOLD, shown=False)
            for name, x in STAR_XS]


def star_slots():
    return [image(name + "Slot", "star", "centre", x, -150, 90, 90, STAR_SLOT)
            for name, x in STAR_XS]


def score_lines(kills, cash, heads, time):
    rows = [("Kills", kills), ("Cash", cash), ("Head shots", heads), ("Time left", time)]
    out = []
    for i, (caption, field) in enumerate(rows):
        y = -40 + 50 * i
        out.append(label(caption.replace(" ", ""), caption, "centre", -120, y, size=26))
        out.append(label(field, "0", "centre", 120, y, size=26, colour=GOLD))
    return out


def toggle(name, caption, icon, handler, on, off, y):
    """A switch that says what it switches (icon and caption) and shows its state by the
    knob's side and the icon's slash as well as by colour."""
    return button(name, None, "centre", -150, y, [handler], w=300, h=80, children=[
        image(on, "", "stretch", 0, 0, 300, 80, "#00000000", children=[
            image("Icon", icon + "-on", "left", 10, 0, 56, 56, WHITE),
            image("Switch", "toggle-on", "right", -10, 0, 90, 50, GREEN)]),
        image(off, "", "stretch", 0, 0, 300, 80, "#00000000", shown=False, children=[
            image("Icon", icon + "-off", "left", 10, 0, 56, 56, "#a0a0a0"),
            image("Switch", "toggle-off", "right", -10, 0, 90, 50, RED)]),
        label("Caption", caption, "left", 76, 0, 120, 80, size=22)])


# ---------------------------------------------------------------------------------------
# The scene

CANVAS = "Canvas"
HUD = CANVAS + "/UICanvesOne"


def hud():
    # The low-health cue first, under the HUD's own texts and controls.
    return {"name": "UICanvesOne", "components": [rect("stretch", 0, 0, 1280, 720)], "children": [
        low_health_edges(),
        image("HealthBarFrame", "bar", "top-left", 20, 20, 300, 30, "#202020", children=[
            {"name": "HealthBar", "components": [
                rect("stretch", 0, 0, 300, 30), {"class": "Image", "colour": RED, "sprite": "bar"},
                {"class": "Slider", "minValue": 0, "maxValue": 250, "value": 250}]}]),
        label("KillsCaption", "Kills", "top-left", 20, 60, 100),
        label("EnemyKilledNumer", "0", "top-left", 120, 60, 80, colour=GOLD),
        label("CashCaption", "Cash", "top-left", 20, 100, 100),
        label("EnemyDieCurrencySave", "0", "top-left", 120, 100, 160, colour=GOLD),
        label("HeadShotCaption", "Head shots", "top-left", 20, 140, 140),
        label("HeadShotCount", "0", "top-left", 160, 140, 80, colour=GOLD),
        label("TimeText", "02:00", "top", 0, 20, 160, 50, size=36),
        image("GrenadeIcon", "grenade", "bottom-right", -300, -40, 60, 60, children=[
            label("Gernadetext", "0", "bottom-right", 0, 0, 40, 30, size=22, colour=GOLD)]),
        button("PauseButton", "II", "top-right", -20, 20, ["GameManager.Pause"], w=70, h=70),
        # Its caption keeps to the right of the tick, which would cover its first letter.
        button("AutoFireToggle", None, "left", 20, 60, ["GameManager.AutoShoot"],
               w=160, h=60, children=[label("Label", "Auto fire", "right", 0, 0, 112, 60, size=22),
                                      image("Checkmark", "tick", "left", 5, 0, 40, 40, GOLD)]),
        # The fire buttons' presses belong to the kit's input; they carry no handler here.
        button("FireOne", "Fire", "bottom-right", -40, -40, [], w=140, h=140, click=False),
        button("FireTwo", "Fire", "left", 20, -50, [], w=140, h=140, click=False),
        image("headshot_sticker", "headshot", "centre", 0, -200, 300, 90, GOLD, shown=False),
        image("kill_stiker", "kill", "centre", 0, -200, 300, 90, WHITE, shown=False),
    ] + HUD_CHILDREN}


def pause_panel():
    return panel("PausePanel", "Paused", [
        button("ResumeButton", "Resume", "centre", 150, -60, ["GameManager.Resume"]),
        button("RestartButton", "Restart", "centre", 150, 20, ["GameManager.Restart"]),
        button("HomeButton", "Home", "centre", 150, 100, ["GameManager.Home"]),
        # The sound manager's toggle mutes the music; the music manager's key silences
        # the effects; the third mutes the guns.
        toggle("SoundToggle", "Music", "music", "GameManager.sound_on_off", "SoundOn",
               "SoundOff", -60),
        toggle("MusicToggle", "Effects", "sound", "MusicManager.MutePressed", "MusicOn",
               "MusicOff", 30),
        toggle("WeaponSoundToggle", "Gunfire", "ashootsound", "AutoSHootManager.MutePressed",
               "ASHOOTSoundOn", "ASHOOTSoundOff", 120),
        button("MoreGamesButton", "More games", "bottom", -130, -20,
               [{"call": "GameManager.all_link_click",
                 "arg": "https://play.google.com/store/apps/developer?id=Longshot+Games"}]),
        button("RateButton", "Rate us", "bottom", 130, -20,
               [{"call": "GameManager.all_link_click",
                 "arg": "https://play.google.com/store/apps/details?id=games.longshot.sniper"}]),
    ])


def win_panel():
    return panel("WinPanel", "Level Complete", star_slots() + stars("") + score_lines(
        "EnemykillNumbershowinwinpanel", "EnemyDieCurrencyShowinWinPanel",
        "HeadShotCountShowinWinPanel", "timeshowinWinpanel") + [
        button("NextLevelButton", "Next level", "bottom", 230, -60, ["GameManager.NextLevelLoad"],
               w=200),
        button("RestartButton", "Restart", "bottom", 0, -60, ["GameManager.Restart"], w=200),
        button("HomeButton", "Home", "bottom", -230, -60, ["GameManager.Home"], w=200),
    ])


def lose_panel():
    return panel("LosePanel", "Level Failed", stars("L") + score_lines(
        "EnemykillNumbershowinLosepanel", "EnemyDieCurrencyShowinLosePanel",
        "HeadShotCountShowinLosePanel", "timeshowinLosepanel") + [
        button("RetryButton", "Retry", "bottom", 125, -60, ["GameManager.Retry"]),
        button("HomeButton", "Home", "bottom", -125, -60, ["GameManager.Home"]),
    ])


TIME_UP_TOP, TIME_UP_BOTTOM = 124, 112  # its strips: an offer's card lies between them


def time_up_figures():
    """The figures the loss panel shows, in one row under the title."""
    out = []
    for i, (caption, figure) in enumerate((("Kills", "kills"), ("Cash", "cash"),
                                           ("Head shots", "headShots"))):
        x = -320 + 320 * i
        out.append(label(caption.replace(" ", "") + "Caption", caption, "top", x - 50, 78, 160,
                         36, size=24))
        figure_label = label(caption.replace(" ", ""), "0", "top", x + 85, 78, 110, 36, size=24,
                             colour=GOLD)
        figure_label["components"].append({"class": "RunFigure", "figure": figure})
        out.append(figure_label)
    return out


def time_up_panel():
    # The level goes on behind it, so clicks on the open view still aim. It is drawn over an
    # offer that opens meanwhile: its title, figures and buttons keep to a dimmed strip at
    # the top and one at the bottom, and the offer's card lies between them.
    strips = [image("TopStrip", "panel", "top", 0, 0, 1280, TIME_UP_TOP, LIGHT_DIM),
              image("BottomStrip", "panel", "bottom", 0, 0, 1280, TIME_UP_BOTTOM, LIGHT_DIM)]
    for strip in strips:
        strip["components"][1]["raycastTarget"] = False
    timeup = panel("TimeUpPanel", "Time Up!", time_up_figures() + [
        button("RetryButton", "Retry", "bottom", 125, -30, ["GameManager.Retry"]),
        button("HomeButton", "Home", "bottom", -125, -30, ["GameManager.Home"]),
    ], colour="#00000000", title_y=8, takes_clicks=False)
    timeup["children"] = strips + timeup["children"]
    timeup["children"][2]["components"][0]["height"] = 70
    return timeup


def top_up_panels():
    """The health and grenade offers; the kit gives their buy and cancel buttons handlers."""
    return [
        offer("BuyingHealthPanel", "Low health", "Refill health for 500", [
            button("WatchVideoButton", "Watch a video", "centre", 130, 20,
                   ["GameManager.watchvideo_health"]),
            label("NotEnoughCash_health", "Not enough cash: each kill earns 150, or watch the video",
                  "centre", 0, 90, 700, 50, size=22, colour=RED, shown=False)] + PANEL_CHILDREN["BuyingHealthPanel"]),
        offer("BuyingGernadepanel", "Out of grenades", "A grenade for 500", [
            button("WatchVideoButton", "Watch a video", "centre", 130, 20,
                   ["GameManager.watchvideo_garnade"]),
            label("NotEnoughCash", "Not enough cash: each kill earns 150, or watch the video",
                  "centre", 0, 90, 700, 50, size=22, colour=RED, shown=False)] + PANEL_CHILDREN["BuyingGernadepanel"]),
        image("EnemyCashkill", "cash", "top-right", -20, 100, 200, 60, GOLD, shown=False),
    ]


def canvas():
    return {"name": CANVAS, "components": [rect("stretch", 0, 0, 1280, 720)],
            "children": [hud(), pause_panel(), win_panel(), lose_panel()] + top_up_panels() +
            [time_up_panel()] + CANVAS_CHILDREN}


def player():
    return {"name": "PlayerOne", "shown": False, "position": list(RIG_START),
            "rotation": [0, RIG_YAW, 0], "components": PLAYER_COMPONENTS,
            "children": [{"name": "Camera", "position": [0, r(EYE - Y), 0],
                          "components": CAMERA_COMPONENTS}] + PLAYER_CHILDREN}


HEAD_RISE = 0.75  # the head zone's centre above the body's


def layout(index, slots):
    """The level's place round its spot, and its enemies raised onto what they stand on."""
    wall = around(index, 200, 16, EYE)
    metal = around(index, 160, 14, EYE)
    arrivals = len(slots) - reinforcement_count(index)
    pieces, raised, ground, beats, covered, fight = places.build(
        index, LEVELS.places[index], LEVELS.hardest_of_theme(index), facing(index), GROUND_TOP,
        EYE, slots, wall, metal, ENEMY_CENTRE, HEAD_RISE, arrivals_from=arrivals)
    orders = fight_spots.orders(LEVELS.places[index]["theme"], LEVELS.places[index]["seed"],
                                slots, raised, beats, theme_run(index),
                                LEVELS.hardest_of_theme(index))
    for j, height in raised.items():
        slots[j][1] = r(slots[j][1] + height)
    WALKS[index] = {j: walk_fields(beats.get(j), j in covered) for j in range(len(slots))}
    add_fight_orders(index, orders, fight["entries"])
    COVER_POINTS[index] = fight_spots.cover_objects(fight["cover_points"])
    return pieces, ground


WALKS = {}  # by level index and enemy number: how the enemy walks and hides while NPCs fight
COVER_POINTS = {}  # by level index: the environment's cover points


def theme_run(index):
    """Where a level stands in its theme's run of levels: (place in it, its length)."""
    theme = LEVELS.places[index]["theme"]
    run = [i for i in range(LEVEL_COUNT) if LEVELS.places[i]["theme"] == theme]
    return run.index(index), len(run)


def add_fight_orders(index, orders, entries):
    """What each enemy does while unaware, whether it seeks cover, and its way in."""
    for j, fields in orders.items():
        walk = WALKS[index].setdefault(j, {})
        if fields.get("activity") != "patrol":
            walk.pop("NpcPatrol.beat", None)  # only a patrol walks a beat
        for key, value in fields.items():
            walk["NpcPatrol." + key] = value
    for j, way in entries.items():
        WALKS[index].setdefault(j, {})["NpcPatrol.entry"] = list(way)


def walk_fields(beat, cover):
    fields = {}
    if beat:
        fields["NpcPatrol.beat"] = list(beat)
    if cover:
        fields["NpcPatrol.cover"] = True
    return fields


def with_walk(enemy, index, slot):
    walk = WALKS.get(index, {}).get(slot)
    if walk:
        enemy["fields"] = dict(walk)
    return enemy


def environment(index, pieces, ground):
    """Ground, a wall and a metal tank behind the spot, and the place's own pieces."""
    x, z = spot(index)
    ground_y = GROUND_TOP - 0.5
    colour, surface = ground
    children = [
        {"use": "Ground", "name": "Ground", "position": [0, r(ground_y), 0],
         "components": [{"class": "MeshShape", "colour": colour, "surface": surface},
                        {"class": "BoxCollider"}]},
        {"use": "Wall", "name": "Wall", "position": around(index, 200, 16, EYE)},
        {"use": "Metal", "name": "MetalTank", "position": around(index, 160, 14, EYE)},
    ] + pieces + COVER_POINTS.get(index, [])
    return {"name": environment_name(index), "position": [x, 0, z],
            "components": [place_look(LEVELS.places[index])], "children": children}


def place_look(place):
    """How the window draws the level's place: its sky, sun, fog and palette."""
    azimuth, elevation = place["sun"]
    colour, surface = place["ground"]
    cover = place["cover"]
    return {"class": "PlaceLook", "zenith": place["sky"], "horizon": place["horizon"],
            "ground": colour, "groundSurface": surface, "sun": place["sun_colour"],
            "sunStrength": place["sun_strength"], "sunAzimuth": azimuth,
            "sunElevation": elevation, "haze": place["fog"], "ambient": place["ambient"],
            "clouds": place["cloud_colour"], "cloudCover": place["cloud_cover"],
            "windowsLit": place["windows_lit"], "coverA": cover[0], "coverB": cover[1],
            "coverC": cover[2], "metal": place["metal"], "uniform": place["uniform"],
            "trousers": place["trousers"], "gear": place["gear"], "armband": place["armband"]}


def level_enemies(index):
    """The slots of a level: initial group first (the drone last on level one), then the
    reinforcements in list order."""
    group = initial_group_size(index)
    extra = 1 if index == 0 else 0
    slots = enemy_slots(index, group + extra + reinforcement_count(index))
    if extra:
        slots[group][1] = r(EYE + 4)  # the drone hovers over the others
    return slots


def enemy_group(index, slots):
    x, z = spot(index)
    size = initial_group_size(index)
    enemies = [with_walk({"use": "Enemy", "name": "Enemy%d" % (k + 1), "position": slots[k]},
                         index, k) for k in range(size)]
    if index == 0:
        drone = list(slots[size])
        enemies.append({"use": "Drone", "name": "Drone", "position": drone})
    return {"name": group_name(index), "position": [x, 0, z], "children": enemies}


def reinforcements(index, slots):
    x, z = spot(index)
    first = len(slots) - reinforcement_count(index)
    enemies = [with_walk({"use": "Enemy", "name": reinforcement_name(index + 1, k + 1),
                          "shown": False, "position": slots[first + k]}, index, first + k)
               for k in range(reinforcement_count(index))]
    return {"name": "Level%d" % (index + 1), "position": [x, 0, z], "children": enemies}


def templates():
    def box(tag, size):
        t = {"tag": tag, "layer": 0, "scale": size, "components": GEOMETRY_COMPONENTS}
        if not tag:
            del t["tag"]
        return t
    return {
        "Enemy": {"tag": "Flesh", "layer": 9, "components": ENEMY_COMPONENTS, "children": [
            {"name": "head", "layer": 9, "position": [0, 0.75, 0], "scale": [0.3, 0.3, 0.3],
             "components": ZONE_COMPONENTS["head"]},
            {"name": "body", "layer": 9, "scale": [0.6, 1.2, 0.4],
             "components": ZONE_COMPONENTS["body"]}] + ENEMY_CHILDREN},
        "Drone": {"tag": "Drone", "layer": 9, "components": DRONE_COMPONENTS, "children": [
            {"name": "body", "layer": 9, "scale": [0.8, 0.3, 0.8],
             "components": ZONE_COMPONENTS["body"]}] + DRONE_CHILDREN},
        "Ground": box("", [260, 1, 260]),
        "Wall": dict(box("", [8, 4, 0.5]), components=[
            {"class": "MeshShape", "colour": "#b8b2a8", "surface": "concrete"},
            {"class": "BoxCollider"}]),
        "Metal": dict(box("Metal", [2, 2, 2]), components=[
            {"class": "MeshShape", "colour": "#8c98a2", "surface": "metal"},
            {"class": "BoxCollider"}]),
    }


def controller():
    fields = {"class": "GameManager"}
    for name in ("PausePanel", "WinPanel", "LosePanel", "TimeUpPanel"):
        fields[name] = CANVAS + "/" + name
    fields["UICanvesOne"] = HUD
    for star in ("StarOne", "StarTwo", "StarThree"):
        fields[star] = CANVAS + "/WinPanel/" + star
    for star in ("StarOne", "StarTwo", "StarThree"):
        fields["L" + star] = CANVAS + "/LosePanel/L" + star
    fields["Gernadetext"] = HUD + "/GrenadeIcon/Gernadetext"
    fields["ClickSound"] = "Audio/ClickSound"
    fields["HeadShotSound"] = "Audio/HeadShotSound"
    fields["headshot_sticker"] = HUD + "/headshot_sticker"
    fields["kill_stiker"] = HUD + "/kill_stiker"
    fields["HealthBar"] = HUD + "/HealthBarFrame/HealthBar"
    fields["Checkmark"] = HUD + "/AutoFireToggle/Checkmark"
    fields["FireOne"] = HUD + "/FireOne"
    fields["FireTwo"] = HUD + "/FireTwo"
    fields["EnemyKilledNumer"] = HUD + "/EnemyKilledNumer"
    fields["EnemykillNumbershowinwinpanel"] = CANVAS + "/WinPanel/EnemykillNumbershowinwinpanel"
    fields["EnemykillNumbershowinLosepanel"] = CANVAS + "/LosePanel/EnemykillNumbershowinLosepanel"
    fields["EnemyCashkill"] = CANVAS + "/EnemyCashkill"
    fields["EnemyDieCurrencySave"] = HUD + "/EnemyDieCurrencySave"
    fields["EnemyDieCurrencyShowinWinPanel"] = CANVAS + "/WinPanel/EnemyDieCurrencyShowinWinPanel"
    fields["EnemyDieCurrencyShowinLosePanel"] = (CANVAS +
                                                 "/LosePanel/EnemyDieCurrencyShowinLosePanel")
    fields["HeadShotCount"] = HUD + "/HeadShotCount"
    fields["HeadShotCountShowinWinPanel"] = CANVAS + "/WinPanel/HeadShotCountShowinWinPanel"
    fields["HeadShotCountShowinLosePanel"] = CANVAS + "/LosePanel/HeadShotCountShowinLosePanel"
    fields["NotEnoughCash"] = CANVAS + "/BuyingGernadepanel/NotEnoughCash"
    fields["NotEnoughCash_health"] = CANVAS + "/BuyingHealthPanel/NotEnoughCash_health"
    fields["PlayerOne"] = "PlayerOne"
    for i in range(LEVEL_COUNT):
        fields[environment_name(i)] = "Levels/" + environment_name(i)
    for i in range(LEVEL_COUNT):
        fields[group_name(i)] = "EnemyGroups/" + group_name(i)
    for i in range(1, LEVEL_COUNT):
        for k in range(reinforcement_count(i)):
            name = reinforcement_name(i + 1, k + 1)
            fields[name] = "Reinforcements/Level%d/%s" % (i + 1, name)
    pause = CANVAS + "/PausePanel/"
    for toggle_name, on, off in (("MusicToggle", "MusicOn", "MusicOff"),
                                 ("SoundToggle", "SoundOn", "SoundOff"),
                                 ("WeaponSoundToggle", "ASHOOTSoundOn", "ASHOOTSoundOff")):
        fields[on] = pause + toggle_name + "/" + on
        fields[off] = pause + toggle_name + "/" + off
    return {"name": "LevelController", "components": [fields]}


def countdown():
    return {"name": "Timer", "components": [{
        "class": "Timer", "timeRemaining": 120, "timeText": HUD + "/TimeText",
        "timeshowinWinpanel": CANVAS + "/WinPanel/timeshowinWinpanel",
        "timeshowinLosepanel": CANVAS + "/LosePanel/timeshowinLosepanel"}]}


def audio():
    return [
        # The first sound manager of the run survives; this copy removes itself then.
        {"name": "SoundManager", "components": [
            {"class": "SoundManager"},
            {"class": "AudioSource", "clip": "music", "loop": True, "playOnAwake": True,
             "volume": 0.6}]},
        {"name": "AudioSettings", "components": [{"class": "MusicManager"},
                                                 {"class": "AutoSHootManager"}]},
        {"name": "Audio", "children": [
            {"name": "ClickSound", "components": [{"class": "AudioSource", "clip": "click"}]},
            {"name": "HeadShotSound", "components": [{"class": "AudioSource",
                                                      "clip": "headshot"}]}]},
    ]


# ---------------------------------------------------------------------------------------
# The shooter kit's parts of this scene: the player rig, the weapons, every enemy's zones,
# mind and gun, the colliders of the level geometry, the offers' buttons.

KIT_ENEMY_LAYER = 9
# The rack's ordered list; positions 3 to 13 are the store's guns in store order, 17 the
# grenade. Only the sidearm and the grenade are carried without the store.
RACK = "PlayerOne/WeaponRack"
SIDE_WEAPONS = {0: "Pistol", 1: "Smg", 2: "Shotgun", 14: "Carbine", 15: "Lmg", 16: "Launcher",
                17: "Grenade"}
STORE_GUN_NAMES = ["Hunter", "Ranger", "Marksman", "Falcon", "Viper", "Warden", "Tempest",
                   "Phantom", "Reaper", "Titan", "Longshot"]
GRENADES_AT_START = 2


def weapon_name(position):
    if 3 <= position <= 13:
        return STORE_GUN_NAMES[position - 3]
    return SIDE_WEAPONS[position]


LOUDEST_REPORT = 160  # metres the free gun's report carries to the soldiers
QUIETER_BY = 11       # and how much less each gun after it in the store


def weapon_stats(position):
    """Store guns grow in damage, pace and magazine with their price, and grow quieter: the
    free gun is heard across the whole field, the last one only near by."""
    if 3 <= position <= 13:
        k = position - 3
        return {"damage": 50 + 10 * k, "fireInterval": r(1.2 - 0.06 * k), "magazineSize": 5 + k,
                "ammo": 5 + k, "reloadTime": 1.6, "range": 500,
                "reportRange": LOUDEST_REPORT - QUIETER_BY * k}
    if position == 17:
        return {"isGrenade": True, "haveWeapon": True, "ammo": GRENADES_AT_START,
                "magazineSize": GRENADES_AT_START, "reserveAmmo": 0}
    stats = {"damage": 34, "fireInterval": 0.35, "magazineSize": 12, "ammo": 12,
             "reloadTime": 1.2, "range": 150}
    if position == 0:
        stats["haveWeapon"] = True
    return stats


# Each class of gun has a report of its own: the store's bolt rifles grow heavier with price.
SIDE_REPORTS = {0: "shot_pistol", 1: "shot_smg", 2: "shot_shotgun", 14: "shot_carbine",
                15: "shot_lmg", 16: "shot_launcher", 17: "shot"}


def report_clip(position):
    if 3 <= position <= 13:
        return "shot_rifle" if position <= 6 else "shot_sniper" if position <= 10 else "shot_magnum"
    return SIDE_REPORTS[position]


def weapon(position):
    sources = [{"class": "AudioSource", "clip": clip}
               for clip in (report_clip(position), "weapon_handling", "auto_loop", "auto_tail")]
    return {"name": weapon_name(position), "shown": False,
            "components": [dict({"class": "WeaponUnit"}, **weapon_stats(position))] + sources}


def kit_rig():
    cam = "PlayerOne/Camera"
    PLAYER_COMPONENTS.extend([
        {"class": "PlayerVitals", "hitPoints": 250, "maximumHitPoints": 250,
         "healthText": HUD + "/HealthText", "Lowhealth": HUD + "/Lowhealth",
         "BuyingHealthPanel": CANVAS + "/BuyingHealthPanel", "screenFade": CANVAS + "/ScreenFade",
         "mainCamera": cam, "input": "PlayerOne/Input", "rack": RACK},
        {"class": "AudioSource", "clip": "player_pain"},
        {"class": "AudioSource", "clip": "hit_marker"}])
    PLAYER_CHILDREN.extend([
        {"name": "Input", "components": [{"class": "PlayerInput", "view": cam},
                                         {"class": "AudioSource", "clip": "ui"}]},
        {"name": "Footsteps", "components": [{"class": "Footsteps", "input": "PlayerOne/Input"},
                                             {"class": "AudioSource", "clip": "step"}]},
        {"name": "Sights", "components": [{"class": "AimDownSights", "view": cam,
                                           "input": "PlayerOne/Input"},
                                          {"class": "AudioSource", "clip": "scope"}]},
        {"name": "WeaponRack", "components": [
            {"class": "WeaponRack", "weaponOrder": [RACK + "/" + weapon_name(i) for i in range(18)],
             "grenadeWeapon": 17, "BuyingGernadepanel": CANVAS + "/BuyingGernadepanel",
             "input": "PlayerOne/Input"},
            {"class": "AudioSource", "clip": "weapon_switch"}],
         "children": [weapon(i) for i in range(18)]},
    ])
    HUD_CHILDREN.extend([
        label("HealthText", "250", "top-left", 330, 20, 80, 30, size=22),
    ])
    CANVAS_CHILDREN.append({"name": "ScreenFade", "components": [
        rect("stretch", 0, 0, 1280, 720), {"class": "ScreenFade",
                                           "fadeOverlay": CANVAS + "/ScreenFade/Overlay"}],
        "children": [image("Overlay", "fade", "stretch", 0, 0, 1280, 720, "#00000000",
                           shown=False)]})
    PANEL_CHILDREN["BuyingHealthPanel"].extend([
        button("BuyButton", "Buy", "centre", -130, 20, ["PlayerVitals.Regenertae"]),
        button("CloseButton", "No thanks", "centre", 0, 170, ["PlayerVitals.Cancel"]),
        button("CrossButton", "X", "centre", 335, -185, ["PlayerVitals.cross_buying_health"],
               w=60, h=60)])
    PANEL_CHILDREN["BuyingGernadepanel"].extend([
        button("BuyButton", "Buy", "centre", -130, 20, ["WeaponRack.BuyGernadesForPlayer"]),
        button("CloseButton", "No thanks", "centre", 0, 170, ["WeaponRack.CancelGernadepanel"]),
        button("CrossButton", "X", "centre", 335, -185, ["WeaponRack.cancel_garnede"],
               w=60, h=60)])
    EXTRA_ROOTS.extend([
        {"name": "GunManager", "components": [
            {"class": "GunManager", "Guns": [RACK + "/" + n for n in STORE_GUN_NAMES]}]},
        {"name": "SlowMotion", "components": [{"class": "SlowMotion", "chance": 0.2}]},
        {"name": "KitAudio", "children": [
            {"name": "HeadHit", "components": [{"class": "AudioSource", "clip": "head_hit"}]}]},
    ])


def kit_enemies():
    GEOMETRY_COMPONENTS.append({"class": "BoxCollider"})
    ENEMY_COMPONENTS.extend([{"class": "EnemyHealth", "hitPoints": 100, "maximumHitPoints": 100},
                             {"class": "AudioSource", "clip": "enemy_voice"},
                             {"class": "NpcPatrol"}])
    DRONE_COMPONENTS.extend([{"class": "EnemyHealth", "hitPoints": 60, "maximumHitPoints": 60},
                             {"class": "AudioSource", "clip": "drone_hum"}])
    ZONE_COMPONENTS["head"].extend([{"class": "SphereCollider", "radius": 0.6},
                                    {"class": "HitZone", "damageMultiplier": 4,
                                     "headHitSound": "KitAudio/HeadHit"}])
    ZONE_COMPONENTS["body"].extend([{"class": "BoxCollider"},
                                    {"class": "HitZone", "damageMultiplier": 1}])
    mind = [
        {"name": "Npc", "components": [{"class": "NpcBehaviour", "sightRange": 160,
                                        "eyeHeight": 0.6},
                                       {"class": "AudioSource", "clip": "npc_alert"}]},
        {"name": "Gun", "position": [0.3, 0.2, 0.3], "components": [
            {"class": "NpcWeapon", "accuracy": 0.35, "effectiveRange": 180, "minDamage": 2,
             "maxDamage": 6, "minInterval": 1.5, "maxInterval": 3.0},
            {"class": "AudioSource", "clip": "npc_shot"}]},
        {"name": "Enemybar", "position": [0, 1.2, 0], "components": [
            {"class": "Slider", "minValue": 0, "maxValue": 100, "value": 100}]},
        {"name": "Marker", "components": [{"class": "MinimapMarker"}]},
        {"name": "EnemyNewGun", "shown": False, "position": [0, -0.8, 0.5]},
        {"name": "EnemyNewGunParticalEffect", "shown": False, "position": [0, -0.8, 0.5]},
    ]
    ENEMY_CHILDREN.extend(mind)
    drone_mind = [dict(c) for c in mind]
    drone_mind[2] = dict(mind[2], components=[
        {"class": "Slider", "minValue": 0, "maxValue": 60, "value": 60}])
    DRONE_CHILDREN.extend(drone_mind)
    SCENE_HOOKS.append(kit_enemy_fields)


def kit_enemy_fields(objects):
    """Every enemy names its own bar and new-gun objects, and faces its level's spot."""
    for root in objects:
        if root["name"] not in ("EnemyGroups", "Reinforcements"):
            continue
        for group in root["children"]:
            for enemy in group["children"]:
                path = "/".join((root["name"], group["name"], enemy["name"]))
                enemy["fields"] = {
                    **enemy.get("fields", {}),
                    "EnemyHealth.Enemybar": path + "/Enemybar",
                    "EnemyHealth.EnemyNewGun": path + "/EnemyNewGun",
                    "EnemyHealth.EnemyNewGunParticalEffect": path + "/EnemyNewGunParticalEffect"}
                # Groups sit at their level's spot, so the player stands at their origin.
                x, z = enemy["position"][0], enemy["position"][2]
                enemy["rotation"] = [0, r(math.degrees(math.atan2(-x, -z))), 0]


kit_rig()
kit_enemies()


def scene():
    slots = [level_enemies(i) for i in range(LEVEL_COUNT)]
    places_of = [layout(i, slots[i]) for i in range(LEVEL_COUNT)]
    # The best stars of each level, kept for the level selection.
    best = {"name": "BestStars", "components": [{"class": "BestStars"}]}
    objects = [controller(), countdown(), best] + audio() + [player(), canvas()]
    objects.append({"name": "Levels", "children": [environment(i, *places_of[i])
                                                   for i in range(LEVEL_COUNT)]})
    objects.append({"name": "EnemyGroups",
                    "children": [enemy_group(i, slots[i]) for i in range(LEVEL_COUNT)]})
    objects.append({"name": "Reinforcements",
                    "children": [reinforcements(i, slots[i]) for i in range(1, LEVEL_COUNT)]})
    objects += EXTRA_ROOTS
    for hook in SCENE_HOOKS:
        hook(objects)
    return {"scene": "GamePlay", "templates": templates(), "objects": objects}


# ---------------------------------------------------------------------------------------
# Output: short values on one line, so that every object of a list is one diffable line

WIDTH = 100


def dump(value, indent=0, used=0):
    """JSON text of value, starting `used` columns after an indent of `indent`."""
    flat = json.dumps(value, separators=(", ", ": "))
    if indent + used + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict) and all(len(json.dumps(v)) <= 24 for v in value.values()):
        return "{\n" + pack(value, pad) + "\n" + " " * indent + "}"
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
    else:
        items = [pad + json.dumps(k) + ": " + dump(v, indent + 2, len(json.dumps(k)) + 2)
                 for k, v in value.items()]
    brackets = "[]" if isinstance(value, list) else "{}"
    return brackets[0] + "\n" + ",\n".join(items) + "\n" + " " * indent + brackets[1]


def pack(fields, pad):
    """A record of short values: as many "key": value pairs to a line as fit."""
    lines, line = [], ""
    for key, value in fields.items():
        item = json.dumps(key) + ": " + json.dumps(value, separators=(", ", ": "))
        if line and len(pad) + len(line) + len(item) + 2 > WIDTH:
            lines.append(pad + line + ",")
            line = ""
        line += (", " if line else "") + item
    return "\n".join(lines + [pad + line])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail if the committed scene differs from the generated one")
    args = parser.parse_args()
    out_path = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets",
                            "scenes", "GamePlay.json")
    text = dump(scene()) + "\n"
    if args.check:
        with open(out_path, encoding="utf-8") as f:
            if f.read() != text:
                sys.exit("GamePlay.json is not what tools/gen_gameplay_scene.py writes; run it")
        return
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
