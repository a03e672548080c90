#!/usr/bin/env bash
# The game's flow through the real executable, headless, driven by input files (taps on named
# buttons, drags across Level_1's ropes) over a fresh data folder: what is stored and what the
# log says.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# run <data dir> <frames> <input file or ""> [more args]: the log goes to $work/log.
run() {
  local data="$1" frames="$2" input="$3"
  shift 3
  local args=(--headless --assets "$assets" --data-dir "$data" --frames "$frames")
  [ -n "$input" ] && args+=(--input "$inputs/$input.json")
  "$exe" "${args[@]}" "$@" >"$work/log" 2>&1
  local code=$?
  [ "$code" -eq 0 ] || fail "snipfall ${args[*]} $* exited $code: $(tail -5 "$work/log")"
}
# The scenes asked for, in order, one per line.
loads() { grep -o 'Loading scene [A-Za-z_0-9]*' "$work/log" | cut -d' ' -f3 | paste -sd' ' -; }
# The product analytics events in the log file of a data folder, in order.
events() { grep -o '"client":"product","name":"[a-z_]*"' "$1/analytics-events.jsonl" 2>/dev/null | sed 's/.*"name":"\(.*\)"/\1/' | paste -sd' ' -; }
expect_eq() { [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"; }

# A new player: splash, Level_1, start, a winning drag, the reward saved, next level.
d="$work/new"
run "$d" 900 level1-win-next
expect_eq "scene changes of a first win" "$(loads)" "Level_1 Level_2"
expect_eq "player data after the first win" "$(cat "$d/commonPlayerData" 2>/dev/null)" '{"Level":4,"coins":500}'
# Level_2's glide ends unattended, which starts its play too.
expect_eq "events of a first win" "$(events "$d")" "level_start level_complete level_start"
# The next start goes straight to the saved level.
run "$d" 5 ""
expect_eq "scene of a restarted program" "$(loads)" "Level_2"

# The pause menu: continue gives the HUD back (its menu button is tapped again), restart reloads.
d="$work/pause"
run "$d" 700 level1-pause
expect_eq "scene changes of pause, continue, restart" "$(loads)" "Level_1 Level_1"

# A loss opens game over; its restart reloads the level; nothing is advanced.
d="$work/lose"
run "$d" 800 level1-lose-restart
expect_eq "scene changes of a loss and restart" "$(loads)" "Level_1 Level_1"
expect_eq "events of a loss" "$(events "$d")" "level_start level_failed level_start"
[ ! -e "$d/commonPlayerData" ] || expect_eq "player data after a loss" "$(cat "$d/commonPlayerData")" '{"Level":3,"coins":0}'

# Winning the last level loops back to Level_6 (level 8) and says so.
d="$work/last"
mkdir -p "$d"
printf '{"Level":17,"coins":40}' >"$d/commonPlayerData"
run "$d" 300 direct-win --scene Level_1
expect_eq "player data after the last level" "$(cat "$d/commonPlayerData")" '{"Level":8,"coins":540}'
expect_eq "events of the last level" "$(events "$d")" "level_start level_complete last_level_complete"

# A tap on a button that is not shown names it.
d="$work/hidden"
printf '{"events": [{"frame": 3, "type": "tap", "target": "NextLevel"}]}' >"$work/hidden.json"
"$exe" --headless --assets "$assets" --data-dir "$d" --frames 10 --input "$work/hidden.json" >"$work/log" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "a tap on a hidden button exited $code"
grep -q "NextLevel" "$work/log" || fail "a tap on a hidden button did not name it: $(tail -3 "$work/log")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "flow: all checks passed"
