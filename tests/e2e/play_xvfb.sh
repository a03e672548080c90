#!/usr/bin/env bash
# The game in a real X window (Xvfb), played with the mouse as a player would: xdotool clicks
# the start button of Level_1 and drags across its two left ropes, which swings the figure onto
# the tower; the level-complete screen is left as a screenshot to look at.
# Usage: play_xvfb.sh <snipfall> <assets> <output folder>
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
shot="$outdir/level_complete_xvfb.png"
rm -f "$shot"

in_xvfb xdotool
data="$work/data"
mkdir "$data"
# The first window fits the display, so its size is read back and the clicks are scaled to it.
"$exe" --assets "$assets" --data-dir "$data" --screenshot "$shot" >"$log" 2>&1 &
pid=$!

wait_for "Loading scene Level_1" 200
find_window
read -r win_w win_h <<<"$(xdotool getwindowgeometry --shell "$window" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')"
[ "${win_w:-0}" -gt 0 ] && [ "${win_h:-0}" -gt 0 ] || fail "no size for the window"
at() {  # at <x> <y> in the 540 x 960 layout: moves the pointer to that point of the window
  xdotool mousemove --window "$window" $(($1 * win_w / 540)) $(($2 * win_h / 960))
}
# The black screen fades out, waits and fades in again: about 2.5 s.
sleep 3.5
# The start button's centre (window pixels, from the top-left) in the 540 x 960 layout.
at 270 760
sleep 0.2
xdotool click 1
wait_for "Event: level_start" 50
sleep 0.5
# Across the two left ropes, left to right, at the height where they cross y = 320.
at 72 320
sleep 0.1
xdotool mousedown 1
for x in $(seq 80 8 272); do
  at "$x" 320
  sleep 0.016
done
xdotool mouseup 1
wait_for "Event: level_complete" 150
# The screen's panels slide in for 0.7 s.
sleep 1.5
quit
grep -q '"Level":4' "$data/commonPlayerData" || fail "the win was not saved: $(cat "$data/commonPlayerData")"
head -c 8 "$shot" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a' || fail "no PNG screenshot at $shot"
echo "played Level_1 in a window; screenshot: $shot"
