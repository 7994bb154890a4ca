#!/usr/bin/env bash
# The store's cards call each gun what the level's rack calls it once in hand (rack positions
# 3 to 13 are the store's guns in store order), and no card names a real rifle maker.
set -euo pipefail
python3 - "$LONGSHOT_ASSETS/scenes" <<'PY'
import json, sys

def objects(scene):
    def walk(items, path):
        for o in items:
            here = f"{path}/{o['name']}" if path else o["name"]
            yield here, o
            yield from walk(o.get("children", []), here)
    return dict(walk(json.load(open(f"{sys.argv[1]}/{scene}.json"))["objects"], ""))

menu, level = objects("MainMenu"), objects("GamePlay")
cards = next(o for path, o in menu.items() if path.endswith("/GunCards"))
titles = [next(c["text"] for c in card["components"] if c["class"] == "Text")
          for card in cards["children"]]
rack = next(c for c in level["PlayerOne/WeaponRack"]["components"] if c["class"] == "WeaponRack")
in_hand = [ref.rsplit("/", 1)[1] for ref in rack["weaponOrder"][3:14]]
if titles != in_hand:
    sys.exit(f"FAIL: the store names {titles}, the hand {in_hand}")
makers = ["barrett", "dragunov", "svd", "remington", "accuracy international", "awp", "m4a1",
          "m107", "sako", "steyr", "mcmillan", "colt", "kalashnikov"]
for title in titles:
    found = [m for m in makers if m in title.lower()]
    if found:
        sys.exit(f"FAIL: the card '{title}' names {found}")
print("ok")
PY
