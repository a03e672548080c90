#!/usr/bin/env bash
# The hint through the real executable: START, the pause menu, HINT. The ghost shows Level_9's
# first stroke (one "hint" event, for it alone); left uncut, its window goes by and the hint
# pauses the level into the menu, which offers the way back. A screenshot in the countdown shows
# the ghost drawn.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run() {
  local name="$1"
  shift
  "$exe" --headless --assets "$assets" --data-dir "$work/data-$name" --scene Level_9 \
    --report "$work/$name.json" --input "$inputs/level9-hint-menu.json" "$@" \
    >"$work/$name.log" 2>&1 || fail "snipfall $* exited $?: $(tail -3 "$work/$name.log")"
}
field() { grep -o "\"$2\": *[^,}]*\(\]\)\?" "$work/$1.json"; }

run countdown --frames 150 --screenshot "$work/countdown.png"
[ "$(grep -c "Event: hint" "$work/countdown.log")" -eq 1 ] ||
  fail "countdown: $(grep -c "Event: hint" "$work/countdown.log") hint events, not one"
field countdown stage | grep -q '"Play"' || fail "countdown: HINT left $(field countdown stage)"
[ -s "$work/countdown.png" ] || fail "countdown: no screenshot"

run late --frames 400
[ "$(grep -c "Event: hint" "$work/late.log")" -eq 1 ] ||
  fail "late: $(grep -c "Event: hint" "$work/late.log") hint events, not one"
field late stage | grep -q '"Pause"' ||
  fail "late: the level is in $(field late stage), not paused into the hint's offer"

[ "$failures" -eq 0 ] && echo "ok: HINT from the pause menu shows the ghost and catches a late player" || exit 1
