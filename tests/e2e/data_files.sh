#!/usr/bin/env bash
# The game over a data folder with damaged or planted files: a truncated progress record is set
# aside under a numbered name with one warning and the game starts fresh; a folder where a
# record belongs does not stop the start; a link at a temporary file or at the analytics log
# never gets written through.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# run <data dir> <log> [extra args...]: a short headless run; prints nothing, returns its exit code.
run() {
  local dir="$1" log="$2"
  shift 2
  "$exe" --headless --assets "$assets" --data-dir "$dir" --frames 120 "$@" >"$log" 2>&1
}

# A truncated commonPlayerData: kept aside byte for byte, named in one warning.
dir="$work/truncated" && mkdir -p "$dir"
printf '%s' '{"Level":9,"coins":3000' >"$dir/commonPlayerData"
run "$dir" "$work/truncated.log" || fail "truncated record: exit $? ($(tail -2 "$work/truncated.log"))"
[ "$(cat "$dir/commonPlayerData.damaged-1" 2>/dev/null)" = '{"Level":9,"coins":3000' ] ||
  fail "truncated record: commonPlayerData.damaged-1 does not hold the old bytes"
named=$(grep -E '^\[warning\]' "$work/truncated.log" | grep -c "commonPlayerData")
[ "$named" -eq 1 ] || fail "truncated record: $named warnings name commonPlayerData (want 1)"

# A folder at each record's name: the game starts; the records a start reads keep it aside
# (the settings are read only by the settings screen).
for record in commonPlayerData playerSettings gameState; do
  dir="$work/folder-$record" && mkdir -p "$dir/$record/inside"
  run "$dir" "$work/folder-$record.log" || fail "folder at $record: exit $? ($(tail -2 "$work/folder-$record.log"))"
  if [ "$record" != playerSettings ] && [ ! -d "$dir/$record.damaged-1" ]; then
    fail "folder at $record: not set aside"
  fi
done

# Links at the progress record's temporary file and at the analytics log: a winning run saves
# progress and records events, and neither target changes.
dir="$work/links" && mkdir -p "$dir"
printf 'outside\n' >"$work/victim-tmp"
printf 'outside\n' >"$work/victim-log"
ln -s "$work/victim-tmp" "$dir/commonPlayerData.tmp"
ln -s "$work/victim-log" "$dir/analytics-events.jsonl"
"$exe" --headless --assets "$assets" --data-dir "$dir" --frames 300 --scene Level_1 \
  --input "$inputs/direct-win.json" >"$work/links.log" 2>&1 || fail "links: exit $? ($(tail -2 "$work/links.log"))"
[ "$(cat "$work/victim-tmp")" = outside ] || fail "links: the target of commonPlayerData.tmp was written"
[ "$(cat "$work/victim-log")" = outside ] || fail "links: the target of analytics-events.jsonl was written"
[ -f "$dir/commonPlayerData" ] && [ ! -L "$dir/commonPlayerData" ] || fail "links: no progress record saved"
grep -q '"Level":4' "$dir/commonPlayerData" 2>/dev/null || fail "links: the win was not saved ($(cat "$dir/commonPlayerData" 2>/dev/null))"
[ -f "$dir/analytics-events.jsonl" ] && [ ! -L "$dir/analytics-events.jsonl" ] || fail "links: no event log of the game's own"

[ "$failures" -eq 0 ] && echo "data files: all cases passed"
exit $((failures > 0))
