#!/usr/bin/env bash
# Undo in a real X window (Xvfb), whose frames last what they measure: Level_1 is lost from an
# input file, Ctrl+Z pressed on the real keyboard (xdotool) takes the fatal cut back on the
# game-over screen, and the level plays on with the figure on its ropes. The run's recording
# keeps every frame's measured time and the keys, and replayed headless it ends with the figure
# at the very same position. The level's last frame is left as a screenshot.
# Usage: undo_xvfb.sh <snipfall> <assets> <output folder>
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
shot="$outdir/undo_after_ctrl_z_xvfb.png"
rm -f "$shot"

in_xvfb xdotool
inputs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/inputs"
frames=900
"$exe" --assets "$assets" --data-dir "$work/data" --scene Level_1 --size 540x960 \
  --frames "$frames" --input "$inputs/direct-lose.json" --record "$work/rec.json" \
  --report "$work/window.json" --screenshot "$shot" >"$log" 2>&1 &
pid=$!

field() { grep -o "\"$2\": *\(\[[^]]*\]\|[^,}]*\)" "$1"; }

find_window
focus_window
wait_for "Event: level_failed" 150
# The game-over screen slides in for 0.7 s; its buttons take keys once it is there. A key sent
# before the window had the keyboard is sent again (once the fall is undone, Ctrl+Z finds
# nothing more to take back).
for _ in 1 2 3; do
  sleep 1.0
  xdotool key --clearmodifiers ctrl+z
  grep -qF "Event: undo" "$log" && break
  sleep 1.0
  grep -qF "Event: undo" "$log" && break
done
wait_for "Event: undo level=1 cuts=1" 30
wait_exit 300 "after $frames frames"
field "$work/window.json" stage | grep -q '"Play"' ||
  fail "after the undo the level is in $(field "$work/window.json" stage), not Play"
grep -q '"frameTimes": *\[' "$work/rec.json" || fail "the window's recording keeps no frame times"
grep -q '"key": *"z"' "$work/rec.json" || fail "the recording holds no Z: $(head -c 400 "$work/rec.json")"

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$exe" --headless --assets "$assets" \
  --data-dir "$work/data-replay" --scene Level_1 --frames "$frames" --input "$work/rec.json" \
  --report "$work/replay.json" >"$work/replay.log" 2>&1 || fail "the replay failed: $(tail -3 "$work/replay.log")"
for f in stage figure frames; do
  [ "$(field "$work/replay.json" "$f")" = "$(field "$work/window.json" "$f")" ] ||
    fail "replayed headless the $f is $(field "$work/replay.json" "$f"), in the window $(field "$work/window.json" "$f")"
done
grep -qF "Event: undo level=1 cuts=1" "$work/replay.log" || fail "the replay did not undo"
echo "undone by Ctrl+Z in a window; the recording replays headless to the figure at $(field "$work/window.json" figure)"
