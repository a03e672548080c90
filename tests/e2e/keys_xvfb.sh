#!/usr/bin/env bash
# The menus in a real X window (Xvfb), driven by the keyboard alone: an arrow and Enter start
# Level_1, Escape pauses, the arrows reach SETTINGS, Enter opens it and switches music off,
# Escape goes back and Escape again continues. The music switch must then be stored as off in the
# preference store. Then HINT by keys restarts the overdue level and shows its first stroke.
# Screenshots of the pause menu's selected buttons and of the settings pop-up are left in the
# output folder.
# Usage: keys_xvfb.sh <snipfall> <assets> <output folder>
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"

in_xvfb xdotool python3
data="$work/data"
mkdir "$data"
# Level_1's opening glide lasts 2 s and then plays on its own, which leaves no time on a busy
# machine to reach START by keys: the run uses the assets with a one-minute glide instead.
slow="$work/slow"
mkdir "$slow"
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
find_window
focus_window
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
# The hint by keys: by now the solution's first stroke is long overdue, so HINT (above CONTINUE
# in the pause menu) restarts the level with the hint on, and once START is pressed again its
# ghost shows the first stroke.
sleep 1.5
press Escape 1.0
press Up
press Up
shoot keys_pause_hint_selected.png
press Return
for _ in $(seq 1 100); do
  [ "$(grep -cF "Loading scene Level_1" "$log")" -ge 2 ] && break
  sleep 0.1
done
[ "$(grep -cF "Loading scene Level_1" "$log")" -ge 2 ] || fail "HINT did not restart the overdue level"
sleep 3.5
press Down
press Return
wait_for "Event: hint level=1 stroke=1" 50
quit
music="$(python3 - "$data/prefs.sqlite3" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute(
    "SELECT int_value FROM prefs WHERE key = 'musicon'").fetchone()
print("missing" if row is None else row[0])
PY
)"
[ "$music" = "0" ] || fail "the music switch is stored as '$music', not off (0)"
echo "menus driven by keys alone; music stored off; the hint by keys; screenshots in $outdir"
