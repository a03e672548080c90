#!/usr/bin/env bash
# The menus in a real X window (Xvfb), driven by the keyboard alone: an arrow and Enter start
# Level_1, Escape pauses, the arrows reach SETTINGS, Enter opens it and switches music off,
# Escape goes back and Escape again continues. The music switch must then be stored as off in the
# preference store. Screenshots of the pause menu's selected button and of the settings pop-up
# are left in the output folder.
# Usage: keys_xvfb.sh <snipfall> <assets> <output folder>
set -u
exe="$1"
assets="$2"
outdir="$3"
mkdir -p "$outdir"

if [ -z "${PLAY_INSIDE_X:-}" ]; then
  for tool in xvfb-run xdotool python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
  done
  PLAY_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

export SDL_VIDEODRIVER=x11
suppressions="$(mktemp)"
echo "leak:libdbus-1.so" >"$suppressions"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
data="$(mktemp -d)"
log="$(mktemp)"
# Level_1's opening glide lasts 2 s and then plays on its own, which leaves no time on a busy
# machine to reach START by keys: the run uses the assets with a one-minute glide instead.
slow="$(mktemp -d)"
trap 'rm -rf "$log" "$suppressions" "$data" "$slow"' EXIT
for entry in "$assets"/*; do
  [ "$(basename "$entry")" = scenes ] || ln -s "$(cd "$entry" && pwd)" "$slow/"
done
mkdir "$slow/scenes"
for scene in "$assets"/scenes/*; do
  [ "$(basename "$scene")" = Level_1.json ] || ln -s "$(cd "$(dirname "$scene")" && pwd)/$(basename "$scene")" "$slow/scenes/"
done
python3 - "$assets/scenes/Level_1.json" "$slow/scenes/Level_1.json" <<'PY' || { echo "FAIL: no slow Level_1"; exit 1; }
import json, sys
scene = json.load(open(sys.argv[1]))
found = []
def lengthen(node):
    if isinstance(node, dict):
        if node.get("Key") == "CameraOverviewDuration":
            node["Value"] = 60.0
            found.append(node)
        for value in node.values():
            lengthen(value)
    elif isinstance(node, list):
        for value in node:
            lengthen(value)
lengthen(scene)
if not found:
    sys.exit("Level_1 has no CameraOverviewDuration")
json.dump(scene, open(sys.argv[2], "w"))
PY
"$exe" --assets "$slow" --data-dir "$data" --size 540x960 --screenshot "$outdir/keys_end.png" \
  >"$log" 2>&1 &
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
press() {  # press <key> [seconds to wait after]
  xdotool key --clearmodifiers "$1"
  sleep "${2:-0.4}"
}
shoot() {  # shoot <file name>: the whole X screen, when a grabber is installed
  if command -v import >/dev/null; then
    import -window root "$outdir/$1" 2>/dev/null
  elif command -v xwd >/dev/null && command -v convert >/dev/null; then
    xwd -root -silent | convert xwd:- "$outdir/$1" 2>/dev/null
  elif command -v convert >/dev/null; then
    convert x:root "$outdir/$1" 2>/dev/null
  fi
}

wait_for "Loading scene Level_1" 200
window="$(xdotool search --sync --name '^Snipfall$' | head -1)"
[ -n "$window" ] || fail "no window named 'Snipfall'"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate "$window" 2>/dev/null
# The black screen fades out, waits and fades in again: about 2.5 s. The glide then goes on.
sleep 3.5
grep -qF "Event: level_start" "$log" && fail "the level started before a key was pressed"
# The first key selects START, the prompt's first control; Enter presses it.
press Down
grep -qF "Event: level_start" "$log" && fail "the first arrow key started the level"
press Return
wait_for "Event: level_start" 50
sleep 0.5
press Escape 1.0
# Continue is selected; two steps down reach SETTINGS (Continue, Restart, SETTINGS).
press Down
press Down
shoot keys_pause_selected.png
press Return 0.8
# MUSIC is the pop-up's first control.
press Return 0.6
shoot keys_settings_music_off.png
press Escape 0.6
press Escape 0.6
kill -TERM "$pid"
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "snipfall did not end on SIGTERM"
wait "$pid" || fail "snipfall exited with an error"
music="$(python3 - "$data/prefs.sqlite3" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT int_value FROM prefs WHERE key = 'musicon'").fetchone()
print("missing" if row is None else row[0])
PY
)"
[ "$music" = "0" ] || fail "the music switch is stored as '$music', not off (0)"
echo "menus driven by keys alone; music stored off; screenshots in $outdir"
