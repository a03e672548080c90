#!/usr/bin/env bash
# Undo in a real X window (Xvfb), whose frames last what they measure: Level_1 is lost from an
# input file, Ctrl+Z pressed on the real keyboard (xdotool) takes the fatal cut back on the
# game-over screen, and the level plays on with the figure on its ropes. The run's recording
# keeps every frame's measured time and the keys, and replayed headless it ends with the figure
# at the very same position. The level's last frame is left as a screenshot.
# Usage: undo_xvfb.sh <snipfall> <assets> <output folder>
set -u
exe="$1"
assets="$2"
outdir="$3"
mkdir -p "$outdir"
shot="$outdir/undo_after_ctrl_z_xvfb.png"
rm -f "$shot"

if [ -z "${PLAY_INSIDE_X:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
  done
  PLAY_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

export SDL_VIDEODRIVER=x11
inputs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/inputs"
suppressions="$(mktemp)"
echo "leak:libdbus-1.so" >"$suppressions"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
work="$(mktemp -d)"
log="$work/window.log"
trap 'rm -rf "$work" "$suppressions"' EXIT
frames=900
"$exe" --assets "$assets" --data-dir "$work/data" --scene Level_1 --size 540x960 \
  --frames "$frames" --input "$inputs/direct-lose.json" --record "$work/rec.json" \
  --report "$work/window.json" --screenshot "$shot" >"$log" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  echo "--- snipfall output:"
  cat "$log"
  kill "$pid" 2>/dev/null
  exit 1
}
wait_for() {  # wait_for <log fragment> <tenths of a second>
  for _ in $(seq 1 "$2"); do
    grep -qF "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || fail "snipfall ended while waiting for \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" within $(($2 / 10)) s"
}
field() { grep -o "\"$2\": *\(\[[^]]*\]\|[^,}]*\)" "$1"; }

window="$(xdotool search --sync --name '^Snipfall$' | head -1)"
[ -n "$window" ] || fail "no window named 'Snipfall'"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate "$window" 2>/dev/null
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
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "snipfall did not end after $frames frames"
wait "$pid" || fail "snipfall exited with an error"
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
