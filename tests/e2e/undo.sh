#!/usr/bin/env bash
# Undo of cuts through the real executable, headless. The game-over screen's UNDO LAST CUT (a tap,
# or the arrows and Enter, or the pad) puts the figure back on its ropes (the loss and the undo
# are both reported); the HUD's UNDO (a tap
# on its name), Backspace, Ctrl+Z and the pad's Y take back the last stroke of Level_2's stored
# solution, and making that stroke again wins with the figure at the very position of the plain
# solution's win; a recording of such a run (--record) replays to the same end.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run() {
  local name="$1"
  shift
  "$exe" --headless --assets "$assets" --data-dir "$work/data-$name" --report "$work/$name.json" \
    "$@" >"$work/$name.log" 2>&1 || fail "snipfall $* exited $?: $(tail -3 "$work/$name.log")"
}
field() { grep -o "\"$2\": *\(\[[^]]*\]\|[^,}]*\)" "$work/$1.json"; }
expect_stage() { field "$1" stage | grep -q "\"$2\"" || fail "$1 ends in $(field "$1" stage), not $2"; }
expect_log() { grep -qF "$2" "$work/$1.log" || fail "$1: no '$2' in the log: $(tail -5 "$work/$1.log")"; }

# A copy of input file $1 with the events of $3 (a JSON list) added at the end, and every
# event from frame $4 on of the original played again, shifted by $5 frames.
with_events() {
  python3 - "$1" "$2" "$3" "${4:-}" "${5:-0}" <<'EOF'
import json, sys
source, target, extra, replay_from, shift = sys.argv[1:6]
script = json.load(open(source))
events = script["events"] + json.loads(extra)
if replay_from:
    events += [dict(e, frame=e["frame"] + int(shift)) for e in script["events"]
               if e["frame"] >= int(replay_from)]
script["events"] = sorted(events, key=lambda e: e["frame"])
json.dump(script, open(target, "w"))
EOF
}

# The game-over screen: the fall is undone, the figure hangs again and play goes on.
with_events "$inputs/direct-lose.json" "$work/lose-undo.json" \
  '[{"frame": 200, "type": "tap", "target": "UndoLastCut"}]'
run lose --scene Level_1 --frames 260 --input "$inputs/direct-lose.json"
expect_stage lose Lose
run lose-undo --scene Level_1 --frames 260 --input "$work/lose-undo.json"
expect_stage lose-undo Play
expect_log lose-undo "Event: level_failed"
expect_log lose-undo "Event: undo level=1 cuts=1"

# The game-over screen by keys and by pad: the first arrow selects RESTART, the next one moves
# to UNDO LAST CUT, and Enter (or A) presses it.
for keys in "right enter" "dpad-right pad-a"; do
  read -r arrow press <<<"$keys"
  with_events "$inputs/direct-lose.json" "$work/lose-nav-$arrow.json" "[
    {\"frame\": 200, \"type\": \"keydown\", \"key\": \"$arrow\"}, {\"frame\": 201, \"type\": \"keyup\", \"key\": \"$arrow\"},
    {\"frame\": 205, \"type\": \"keydown\", \"key\": \"$arrow\"}, {\"frame\": 206, \"type\": \"keyup\", \"key\": \"$arrow\"},
    {\"frame\": 210, \"type\": \"keydown\", \"key\": \"$press\"}, {\"frame\": 211, \"type\": \"keyup\", \"key\": \"$press\"}]"
  run "lose-nav-$arrow" --scene Level_1 --frames 260 --input "$work/lose-nav-$arrow.json"
  expect_stage "lose-nav-$arrow" Play
  expect_log "lose-nav-$arrow" "Event: undo level=1 cuts=1"
done

# Level_2's solution presses its second stroke at frame 134. The undo asked for at frame 150
# takes the level back to frame 133 within that frame, so frame 151 plays as frame 134 did.
solution="$assets/levels/solutions/Level_2.json"
run plain --scene Level_2 --frames 400 --input "$solution"
expect_stage plain Complete
press=134
asked=150
shift=$((asked + 1 - press))
declare -A undo_by=(
  [tap]='[{"frame": 150, "type": "tap", "target": "UndoButton"}]'
  [backspace]='[{"frame": 150, "type": "keydown", "key": "backspace"},
                {"frame": 152, "type": "keyup", "key": "backspace"}]'
  [pad-y]='[{"frame": 150, "type": "keydown", "key": "pad-y"},
            {"frame": 151, "type": "keyup", "key": "pad-y"}]'
  [ctrl-z]='[{"frame": 148, "type": "keydown", "key": "control"},
             {"frame": 150, "type": "keydown", "key": "z"},
             {"frame": 151, "type": "keyup", "key": "z"},
             {"frame": 153, "type": "keyup", "key": "control"}]'
)
for how in tap backspace pad-y ctrl-z; do
  with_events "$solution" "$work/undo-$how.json" "${undo_by[$how]}" "$press" "$shift"
  run "undo-$how" --scene Level_2 --frames $((400 + shift)) --input "$work/undo-$how.json" \
    --record "$work/rec-$how.json"
  expect_stage "undo-$how" Complete
  expect_log "undo-$how" "Event: undo level=2 cuts=1"
  [ "$(field "undo-$how" figure)" = "$(field plain figure)" ] ||
    fail "undone by $how and cut again, the figure ends at $(field "undo-$how" figure), plainly at $(field plain figure)"
done

# Only the Z with Ctrl held undoes; Z alone does nothing.
with_events "$solution" "$work/z-alone.json" \
  '[{"frame": 150, "type": "keydown", "key": "z"}, {"frame": 151, "type": "keyup", "key": "z"}]'
run z-alone --scene Level_2 --frames 400 --input "$work/z-alone.json"
grep -qF "Event: undo" "$work/z-alone.log" && fail "Z without Ctrl undid a cut"

# The recording holds the undo's key and replays to the same end.
grep -q '"type": *"keydown", *"key": *"backspace"' "$work/rec-backspace.json" ||
  fail "the recording holds no Backspace: $(head -c 400 "$work/rec-backspace.json")"
run replayed --scene Level_2 --frames $((400 + shift)) --input "$work/rec-backspace.json"
for f in stage figure frames; do
  [ "$(field replayed "$f")" = "$(field undo-backspace "$f")" ] ||
    fail "the recording with an undo replays to $f $(field replayed "$f"), not $(field undo-backspace "$f")"
done
expect_log replayed "Event: undo level=2 cuts=1"

# Two undos in a row go back stroke by stroke; a third finds nothing left to take back.
with_events "$solution" "$work/undo-twice.json" \
  '[{"frame": 150, "type": "keydown", "key": "backspace"}, {"frame": 151, "type": "keyup", "key": "backspace"},
    {"frame": 160, "type": "keydown", "key": "backspace"}, {"frame": 161, "type": "keyup", "key": "backspace"},
    {"frame": 170, "type": "keydown", "key": "backspace"}, {"frame": 171, "type": "keyup", "key": "backspace"}]'
run undo-twice --scene Level_2 --frames 260 --input "$work/undo-twice.json"
expect_stage undo-twice Play
[ "$(grep -c "Event: undo level=2 cuts=1" "$work/undo-twice.log")" = 2 ] ||
  fail "three Backspaces after two strokes gave $(grep -c "Event: undo" "$work/undo-twice.log") undos, not 2"

exit $((failures > 0))
