#!/usr/bin/env bash
# The display refresh shows the gun on display before it hides the others, for the models
# as for the display objects.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"

run_traced <<'SCRIPT'
start MainMenu
frames 1
call GamePlayManager.Shop
frames 1
call StoreControler.NEXT
frames 1
SCRIPT

python3 - "$trace" <<'CHECK'
import json, sys
shown = [(e["object"], e["value"]) for e in map(json.loads, open(sys.argv[1]))
         if e["kind"] == "shown"]
def at(name, value):
    return shown.index(("Canvas/StorePanel/" + name, value))
assert at("Showcase/Model01", True) < at("Showcase/Model00", False), shown
assert at("GunCards/M4a1", True) < at("GunCards/SVD", False), shown
CHECK
