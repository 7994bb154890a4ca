# Sourced by the shell scenarios that drive the game on a script read from standard input.
# The trace and the save live in a scratch folder of the test's own, removed when it ends.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
trace="$scratch/trace.jsonl"
save="$scratch/save"
mkdir "$save"

# The script on standard input, its events written to "$trace".
run_traced() { "$LONGSHOT" run - --trace "$trace" --assets "$LONGSHOT_ASSETS" "$@"; }

# The script on standard input, on the store kept in "$save", as across restarts of the app.
run_saved() { "$LONGSHOT" run - --save "$save" --assets "$LONGSHOT_ASSETS" "$@"; }
