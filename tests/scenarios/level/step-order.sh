#!/usr/bin/env bash
# The level controller's steps in the order they are taken, from the trace: the set-up, the
# time-up, the win and the loss over a time-up panel, pause and resume, the auto-fire toggle
# both ways and the home button. Panels are put up first where a step hides them, so that
# every hide shows in the trace.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"
run_traced <<'SCRIPT'
pref Level 1
start GamePlay
aim none
frames 1
set field Timer.timeRemaining 0
frames 1
show GameManager.UICanvesOne
call GameManager.WinpnaelDelay
call GameManager.StarsDelay
hp 250
wait 2.5
show GameManager.UICanvesOne
show GameManager.TimeUpPanel
call GameManager.Lose
show GameManager.UICanvesOne
call GameManager.Pause
call GameManager.Resume
call GameManager.AutoShoot
call GameManager.AutoShoot
call GameManager.Home
frames 1
SCRIPT
# The level's own events, one line each; the kit's and the runner's are left out.
steps=$(python3 - "$trace" <<'PY'
import json, sys
def ours(path):
    depth = path.count("/")
    if path.startswith("Canvas/"):
        return depth <= 2 or path.endswith("/Checkmark")
    return path == "PlayerOne" or (path.startswith(("Levels/", "EnemyGroups/")) and depth == 1)
for line in open(sys.argv[1]):
    e = json.loads(line)
    kind = e["kind"]
    if kind == "scene":
        print("scene", e["name"])
    elif kind == "shown" and ours(e["object"]):
        print("shown", e["object"], str(e["value"]).lower())
    elif kind == "ad":
        print(" ".join(filter(None, ("ad", e["op"], e["arg"]))))
    elif kind == "analytics":
        print("analytics", e["name"])
    elif kind == "pref" and e["key"] != "Weapon":
        print("pref", e["key"], e["value"])
    elif kind == "timescale":
        print("timescale %g" % e["value"])
    elif kind == "log" and e["text"] in ("Time has run out!", "stars_show"):
        print("log", e["text"])
    if kind == "scene" and e["name"] == "MainMenu":
        break
PY
)
words=(One Two Three Four Five Six Seven Eight Nine Ten Eleven Twelve Thirteen Fourteen
       Fifteen Sixteen Seventeen Eighteen Nineteen Twenty TwentyOne TwentyTwo TwentyThree
       TwentyFour TwentyFive TwentySix TwentySeven TwentyEight TwentyNine Thirty)
expected=$(
    echo "pref Level 1"; echo "scene splash"; echo "pref splash 0"; echo "scene GamePlay"
    # Set-up: first-run defaults, auto-fire controls, the rig, then the environments and
    # the groups in order (only changes reach the trace: level two's own were shown).
    echo "pref buydefault 1"; echo "pref autoShoot 1"
    echo "shown Canvas/UICanvesOne/FireOne false"; echo "shown Canvas/UICanvesOne/FireTwo false"
    echo "shown PlayerOne true"
    for i in $(seq 0 29); do [ "$i" -ne 1 ] && echo "shown Levels/LevelEnv${words[$i]} false"; done
    for i in $(seq 0 29); do
        [ "$i" -eq 1 ] && continue
        if [ "$i" -eq 17 ]; then name=ETEightteen; else name="ET${words[$i]}"; fi
        echo "shown EnemyGroups/$name false"
    done
    echo "ad HideRectBannerAd"
    # Time-up: log, panel up, HUD down.
    echo "log Time has run out!"; echo "shown Canvas/TimeUpPanel true"
    echo "shown Canvas/UICanvesOne false"
    # The win over it: HUD and time-up panel down; 2 s on the panel, unlock, ads, event.
    echo "shown Canvas/UICanvesOne true"
    echo "shown Canvas/UICanvesOne false"; echo "shown Canvas/TimeUpPanel false"
    echo "shown Canvas/WinPanel true"; echo "pref unlocklevel 1"
    echo "ad ShowInterstitialThanKestrelAd"; echo "ad ShowRectBannerAd bottom-left"
    echo "analytics fps_lvl2_win"
    echo "shown Canvas/WinPanel/StarOne true"; echo "shown Canvas/WinPanel/StarTwo true"
    echo "shown Canvas/WinPanel/StarThree true"
    # The loss: panel, HUD and time-up panel, then ads, then the event.
    echo "shown Canvas/UICanvesOne true"; echo "shown Canvas/TimeUpPanel true"
    echo "shown Canvas/LosePanel true"; echo "shown Canvas/UICanvesOne false"
    echo "shown Canvas/TimeUpPanel false"
    echo "ad ShowInterstitialThanKestrelAd"; echo "ad ShowRectBannerAd bottom-left"
    echo "analytics fps_lvl2_loose"
    # Pause and resume.
    echo "shown Canvas/UICanvesOne true"
    echo "shown Canvas/PausePanel true"; echo "shown Canvas/UICanvesOne false"; echo "timescale 0"
    echo "ad ShowInterstitialThanKestrelAd"; echo "ad ShowRectBannerAd bottom-left"
    echo "shown Canvas/PausePanel false"; echo "shown Canvas/UICanvesOne true"; echo "timescale 1"
    echo "ad HideRectBannerAd"
    # Auto-fire off (from 1), then on again (from 0).
    echo "shown Canvas/UICanvesOne/FireOne true"; echo "shown Canvas/UICanvesOne/FireTwo true"
    echo "shown Canvas/UICanvesOne/AutoFireToggle/Checkmark false"; echo "pref autoShoot 0"
    echo "shown Canvas/UICanvesOne/FireOne false"; echo "shown Canvas/UICanvesOne/FireTwo false"
    echo "shown Canvas/UICanvesOne/AutoFireToggle/Checkmark true"; echo "pref autoShoot 1"
    # Home: both banners, then the menu.
    echo "ad HideBannerAd"; echo "ad HideRectBannerAd"; echo "scene MainMenu"
)
if [ "$steps" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$steps") || true
    exit 1
fi
