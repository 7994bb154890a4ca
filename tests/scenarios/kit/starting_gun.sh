#!/usr/bin/env bash
# The level starts with the store's equipped gun from "Weapon"; 0 (no gun chosen yet) and a
# position outside the weapon list both start with position 0.
set -euo pipefail
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
check() {  # weapon, expected current weapon, held store gun index or -1
    local weapon=$1 want=$2 held=$3
    {
        echo "pref Weapon $weapon"
        echo "start GamePlay"
        echo "frames 1"
        echo "expect field WeaponRack.firstWeapon $weapon"
        echo "expect field WeaponRack.currentWeapon $want"
        echo "expect visible WeaponRack.weaponOrder[$want] true"
        echo "expect field WeaponRack.weaponOrder[$want]:WeaponUnit.haveWeapon true"
        echo "expect count log \"$weapon\" 1"
        for i in $(seq 0 10); do
            local have=false
            [ "$i" = "$held" ] && have=true
            echo "expect field GunManager.Guns[$i]:WeaponUnit.haveWeapon $have"
        done
    } >"$dir/w$weapon.lss"
    "$LONGSHOT" run "$dir/w$weapon.lss" --assets "$LONGSHOT_ASSETS"
}
check 0 0 -1
check 3 3 0
check 13 13 10
check 8 8 5
check 99 0 -1
check -3 0 -1
