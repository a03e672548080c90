#!/usr/bin/env bash
# Leaving an attempt through the executable, headless, from input files on Level_1: the ropes
# are cut so that the figure falls towards the death zone, then the pause menu's Restart is
# tapped before it lands. The abandoned figure goes on falling behind the black screen, but the
# level it left is neither lost nor won: one reload, no "level_failed", no game-over screen.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# run <name> <frames> <input>: the log goes to $work/<name>.log, the report to <name>.json.
run() {
  local name="$1" frames="$2" input="$3"
  "$exe" --headless --assets "$assets" --data-dir "$work/data-$name" --scene Level_1 \
    --frames "$frames" --input "$inputs/$input.json" --report "$work/$name.json" \
    >"$work/$name.log" 2>&1 || fail "snipfall ($name) exited $?: $(tail -3 "$work/$name.log")"
}
loads() { grep -o 'Loading scene [A-Za-z_0-9]*' "$work/$1.log" | cut -d' ' -f3 | paste -sd' ' -; }
events() { grep -o 'Event: [a-z_]*' "$work/$1.log" | cut -d' ' -f2 | paste -sd' ' -; }
stage() { grep -o '"stage": *"[A-Za-z]*"' "$work/$1.json" | sed 's/.*"\([A-Za-z]*\)"$/\1/'; }
expect_eq() { [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"; }

# The same cut left alone: the figure reaches the death zone, so the restart below comes in
# the middle of a real fall.
run fall 300 direct-lose
expect_eq "stage of the cut left alone" "$(stage fall)" "Lose"
expect_eq "events of the cut left alone" "$(events fall)" "level_start level_failed"

# The cut, the pause menu, Restart: the figure falls on during the fade to black.
run restart 400 level1-fall-restart
expect_eq "scene changes of a restart mid-fall" "$(loads restart)" "Level_1"
expect_eq "events of a restart mid-fall" "$(events restart)" "level_start level_start"
expect_eq "stage of the restarted level" "$(stage restart)" "Play"
grep -q 'level_failed' "$work/data-restart/analytics-events.jsonl" 2>/dev/null &&
  fail "the abandoned attempt was stored as a loss: $(cat "$work/data-restart/analytics-events.jsonl")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "ok: a restart mid-fall leaves the level neither lost nor won"
