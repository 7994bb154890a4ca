#!/usr/bin/env bash
# What a new player reads on the first screens: the boot bar fills as the count goes, the
# toggles say what they switch and show their state, the level buttons show their locks
# beside the numbers and the stars won, the store says when a gun is too dear and which gun
# is equipped, and both offers in a level show the player's cash.
source "$(dirname "$0")/xvfb.bash"
start_display

echo "boot: the bar fills with the count"
shot boot --frames 60
$CHECK fills "$WORK/boot.png" "$WORK/boot.json" BootCanvas/Backdrop/Bar BootCanvas/Backdrop/Percent

echo "toggles: a caption, the icon of what each switches, the state by the knob's side"
cat >"$WORK/pause.script" <<'SCRIPT'
pref MUTED 1
start GamePlay
frames 30
call GameManager.Pause
frames 2
SCRIPT
shot pause --script "$WORK/pause.script" --frames 2
cat >"$WORK/settings.script" <<'SCRIPT'
pref MUTED 1
start MainMenu
frames 2
call GamePlayManager.Settings
frames 2
SCRIPT
shot settings --script "$WORK/settings.script" --frames 2
python3 - "$WORK/pause.json" Canvas/PausePanel "$WORK/settings.json" Canvas/SettingPanel/Window <<'PY'
import json, re, sys
# What each toggle switches, by the icon it must wear: the sound manager's mute is the
# music, the music manager's key the effects, the third the guns.
WEARS = {"SoundToggle": ("music", "Music"), "MusicToggle": ("sound", "Effects"),
         "WeaponSoundToggle": ("ashootsound", "Gunfire")}
# MUTED is 1: the music toggle is off, the others on.
OFF = {"SoundToggle"}
for path, panel in zip(sys.argv[1::2], sys.argv[2::2]):
    items = json.load(open(path))["items"]
    for name, (icon, caption) in WEARS.items():
        prefix = f"{panel}/{name}/"
        parts = [i for i in items if i["path"].startswith(prefix)]
        sprites = [re.sub("_", "-", i.get("sprite", "")) for i in parts]
        look = "off" if name in OFF else "on"
        if not any(i.get("text") == caption for i in parts):
            sys.exit(f"FAIL: {prefix[:-1]} has no caption {caption!r}")
        if f"{icon}-{look}" not in sprites:
            sys.exit(f"FAIL: {prefix[:-1]} does not wear the {icon}-{look} icon ({sprites})")
        if f"toggle-{look}" not in sprites:
            sys.exit(f"FAIL: {prefix[:-1]} shows no switch with its knob {look} ({sprites})")
        for i in parts:
            if i.get("sprite", "").replace("_", "-").startswith("toggle") and i["colour"][:3] == [255, 255, 255]:
                sys.exit(f"FAIL: {i['path']}: a white switch hides its white knob")
PY

echo "level selection: locks beside the numbers, the best stars on won levels"
cat >"$WORK/levels.script" <<'SCRIPT'
pref unlocklevel 3
pref beststars1 3
pref beststars2 1
start MainMenu
frames 2
call GamePlayManager.StartGame
frames 1
call GamePlayManager.ModeSelection
frames 1
call GamePlayManager.Selectthelevel
frames 2
SCRIPT
shot levels --script "$WORK/levels.script" --frames 2
$CHECK sprites "$WORK/levels.png" "$WORK/levels.json" star 4
if $CHECK sprites "$WORK/levels.png" "$WORK/levels.json" star 5 >/dev/null; then
    echo "FAIL: a level shows stars it has not won"; exit 1
fi
python3 - "$WORK/levels.json" <<'PY'
import json, sys
items = {i["path"]: i for i in json.load(open(sys.argv[1]))["items"]}
def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]
locks = 0
for n in range(1, 31):
    lock = items.get(f"Canvas/MissionSelectionPanel/Grid/Level{n:02d}/Lock")
    number = items[f"Canvas/MissionSelectionPanel/Grid/Level{n:02d}/Number"]
    if lock:
        locks += 1
        if overlap(lock["rect"], number["rect"]):
            sys.exit(f"FAIL: level {n}'s padlock lies over its number")
if locks != 26:
    sys.exit(f"FAIL: {locks} locks shown, 26 expected")
PY

echo "store: too little cash is told over the gun on show; the gun on show is equipped"
cat >"$WORK/dear.script" <<'SCRIPT'
pref Resume 3
start MainMenu
frames 2
call GamePlayManager.Shop
frames 2
press StoreControler.buybtn
frames 2
expect visible StoreControler.Notenoughcash true
SCRIPT
shot dear --script "$WORK/dear.script" --frames 1
python3 - "$WORK/dear.json" <<'PY'
import json, sys
items = json.load(open(sys.argv[1]))["items"]
paths = [i["path"] for i in items]
notice = items[paths.index("Canvas/StorePanel/NotEnoughCash")]
showcase = items[paths.index("Canvas/StorePanel/Showcase")]
x, y, w, h = showcase["rect"]
nx, ny, nw, nh = notice["rect"]
if not (nx <= x + w / 2 < nx + nw and ny <= y + h / 2 < ny + nh):
    sys.exit("FAIL: the notice is not where the player looks, over the gun on show")
if paths.index("Canvas/StorePanel/NotEnoughCash") < paths.index("Canvas/StorePanel/Showcase/Model03"):
    sys.exit("FAIL: the gun on show hides the notice")
if any(i.get("text") == "EQUIPPED" for i in items):
    sys.exit("FAIL: a gun not owned is shown as equipped")
PY
$CHECK lit "$WORK/dear.png" "$WORK/dear.json" Canvas/StorePanel/NotEnoughCash 40
cat >"$WORK/owned.script" <<'SCRIPT'
pref Resume 0
start MainMenu
frames 2
call GamePlayManager.Shop
frames 2
SCRIPT
shot owned --script "$WORK/owned.script" --frames 2
grep -q '"text": "EQUIPPED"' "$WORK/owned.json" ||
    { echo "FAIL: the free gun on show is not shown as equipped"; exit 1; }

echo "offers: the player's cash on both, after a failed buy too"
cat >"$WORK/health.script" <<'SCRIPT'
pref Cash 300
start GamePlay
frames 2
damage 200
frames 2
call PlayerVitals.Regenertae
frames 2
expect visible GameManager.NotEnoughCash_health true
SCRIPT
shot health --script "$WORK/health.script" --frames 2
cat >"$WORK/grenade.script" <<'SCRIPT'
pref Cash 450
start GamePlay
frames 2
show WeaponRack.BuyingGernadepanel
frames 2
SCRIPT
shot grenade --script "$WORK/grenade.script" --frames 2
for offer in health:BuyingHealthPanel:300 grenade:BuyingGernadepanel:450; do
    IFS=: read -r name panel cash <<<"$offer"
    python3 - "$WORK/$name.json" "Canvas/$panel" "$cash" <<'PY'
import json, sys
items = json.load(open(sys.argv[1]))["items"]
panel, cash = sys.argv[2], sys.argv[3]
inside = [i for i in items if i["path"].startswith(panel + "/")]
if not any(i.get("text") == cash for i in inside):
    sys.exit(f"FAIL: {panel} does not show the player's cash {cash}")
if not any(i.get("sprite") in ("coin", "cash") for i in inside):
    sys.exit(f"FAIL: {panel} shows no coin beside the cash")
PY
done
$CHECK sprites "$WORK/health.png" "$WORK/health.json" coin 1
echo "ok"
