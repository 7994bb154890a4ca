#!/usr/bin/env bash
# The store reopens on the last gun shown that was not owned, across a restart, and the
# equipped gun stays what it was.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"

run_saved <<'SCRIPT'
pref gun1 1
start MainMenu
frames 1
call GamePlayManager.Shop
frames 1
press StoreControler.next
frames 1
expect pref Weapon 4
press StoreControler.next
press StoreControler.next
frames 1
expect pref Resume 3
expect pref Weapon 4
SCRIPT

run_saved <<'SCRIPT'
start MainMenu
frames 1
expect field StoreControler.gun 3
call GamePlayManager.Shop
frames 1
expect field StoreControler.gun 3
expect text StoreControler.GunPrice "2500"
expect shown StoreControler.Sniper true
expect shown StoreControler.locks true
expect pref Weapon 4
expect pref Resume 3
SCRIPT
