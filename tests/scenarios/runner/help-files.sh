#!/usr/bin/env bash
# --help says where the saves, the analytics events and the logs are, as this user's folders
# resolve: $XDG_DATA_HOME and $XDG_STATE_HOME when set, else the folders under $HOME.
set -euo pipefail

# HOME XDG_DATA_HOME XDG_STATE_HOME | the lines --help must hold
cases=(
    "/home/a /data/x /state/y|/data/x/longshot/prefs.sqlite3|/data/x/longshot/analytics-events.jsonl|/state/y/longshot/longshot.log"
    "/home/a - -|/home/a/.local/share/longshot/prefs.sqlite3|/home/a/.local/share/longshot/analytics-events.jsonl|/home/a/.local/state/longshot/longshot.log"
    "/home/a relative/x relative/y|/home/a/.local/share/longshot/prefs.sqlite3|/home/a/.local/share/longshot/analytics-events.jsonl|/home/a/.local/state/longshot/longshot.log"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r folders saves analytics logs <<<"$entry"
    read -r home data state <<<"$folders"
    env=(env -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home")
    [ "$data" = - ] || env+=(XDG_DATA_HOME="$data")
    [ "$state" = - ] || env+=(XDG_STATE_HOME="$state")
    help=$("${env[@]}" "$LONGSHOT" --help)
    for want in "Saves      $saves" "Analytics  $analytics" "Logs       $logs"; do
        grep -qF -- "$want" <<<"$help" || { echo "FAIL ($folders): --help lacks '$want'"; echo "$help" | tail -12; exit 1; }
    done
done
echo "ok"
