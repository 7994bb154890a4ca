#!/usr/bin/env bash
# The screens change in the order the handlers give: on the way to the store its panel shows
# first, then the main menu, the level selection and the mode selection hide, in that order.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"

run_traced <<'SCRIPT'
start MainMenu
frames 1
call GamePlayManager.DAYMODE
show GamePlayManager.ModeSelectionpanel
frames 1
call GamePlayManager.AfterSelectLevel
SCRIPT

python3 - "$trace" <<'CHECK'
import json, sys
events = [e for e in map(json.loads, open(sys.argv[1])) if e["kind"] == "shown"]
last = [(e["object"], e["value"]) for e in events if e["frame"] == 2]
assert last == [("Canvas/StorePanel", True), ("Canvas/MainMenuPanel", False),
                ("Canvas/MissionSelectionPanel", False), ("Canvas/ModeSelectionpanel", False)], last
CHECK
