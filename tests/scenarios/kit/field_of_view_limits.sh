#!/usr/bin/env bash
# The saved field of view at its ends and beyond them: out of its range it reads as 60.
set -euo pipefail
for case in "80 80" "50 50" "100 100" "101 60" "20 60" "absent 60"; do
    read -r saved wanted <<<"$case"
    script=$(printf '%s\npref Level 3\nstart GamePlay\nexpect fov %s\nwait 0.2\nexpect fov %s\n' \
        "$([ "$saved" = absent ] || echo "pref settings.fieldOfView $saved")" "$wanted" "$wanted")
    "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" <<<"$script" ||
        { echo "FAIL: a saved field of view of $saved does not read as $wanted"; exit 1; }
done
echo ok
