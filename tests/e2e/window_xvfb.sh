#!/usr/bin/env bash
# The desktop window in a real X server (Xvfb) at two display sizes: the first window is 9:16 and
# fits a 1366x768 laptop display, and is larger on a 2560x1440 one; F11 switches full screen, the
# choice is stored and the next start comes up in it; a moved and resized window comes back at
# that place and size; losing focus during play opens the pause menu; and the loop sleeps rather
# than spins (the CPU time of a run is checked loosely against its wall time). Screenshots of the
# windows as a player sees them are left in the output folder when ImageMagick is installed.
# Usage: window_xvfb.sh <snipfall> <assets> <output folder>
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"

if [ -z "${WINDOW_PHASE:-}" ]; then
  require_tools xvfb-run xdotool xwininfo
  heights="$(mktemp)"
  trap 'rm -f "$heights"' EXIT
  WINDOW_PHASE=small HEIGHTS="$heights" xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@" || exit 1
  WINDOW_PHASE=large HEIGHTS="$heights" xvfb-run -a -s "-screen 0 2560x1440x24" bash "$0" "$@" || exit 1
  read -r small large <<<"$(tr '\n' ' ' <"$heights")"
  [ "$large" -gt "$small" ] || { echo "FAIL: the first window on 2560x1440 ($large high) is not larger than on 1366x768 ($small)"; exit 1; }
  echo "first windows ${small} and ${large} high; full screen, placement, pause and pacing checked"
  exit 0
fi

x_session
fail_label="FAIL ($WINDOW_PHASE display)"
data="$work/data"
mkdir "$data"
read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')"

launch() {  # launch <snipfall arguments...>: starts the game and finds its window
  : >"$log"
  "$exe" --assets "$assets" --data-dir "$data" "$@" >"$log" 2>&1 &
  pid=$!
  find_window
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 1
}
geometry() {  # prints "x y w h" of the game's window
  xwininfo -id "$window" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4}
    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'
}
shoot() {
  command -v import >/dev/null && import -window root "$outdir/$1" 2>/dev/null
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# --- The first window fits the display -------------------------------------------------------
launch
read -r x y w h <<<"$(geometry)"
[ "$h" -le "$screen_h" ] && [ "$w" -le "$screen_w" ] || fail "the first window ${w}x${h} does not fit ${screen_w}x${screen_h}"
[ $((h * 100)) -ge $((screen_h * 80)) ] || fail "the first window is ${h} high on a ${screen_h}-high display"
# 9:16 within a point of rounding.
diff=$((w * 16 - h * 9))
[ "${diff#-}" -le 16 ] || fail "the first window ${w}x${h} is not 9:16"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$screen_w" ] && [ $((y + h)) -le "$screen_h" ] ||
  fail "the first window at $x,$y is not on the display"
echo "$h" >>"$HEIGHTS"
sleep 2
shoot "window_${WINDOW_PHASE}_${screen_w}x${screen_h}.png"

# --- F11 switches full screen; the choice is stored and comes back ---------------------------
xdotool key --clearmodifiers F11
wait_for "Window: full screen" 30
quit
grep -qF '"WindowedMode":false' "$data/playerSettings" || fail "full screen not stored: $(cat "$data/playerSettings")"
# Plain Xvfb has no window manager to make a window full screen: a small one (openbox) runs for
# this start when installed; without it only the stored choice is checked.
wm=""
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
fi
launch
if [ -n "$wm" ]; then
  sleep 1
  read -r _ _ fw fh <<<"$(geometry)"
  [ "$fw" = "$screen_w" ] && [ "$fh" = "$screen_h" ] || fail "full screen came back as ${fw}x${fh}"
  shoot "window_${WINDOW_PHASE}_full_screen.png"
  # The placement checks below want windows exactly where they are put, without frames.
  kill "$wm" && wait "$wm" 2>/dev/null
  sleep 0.5
else
  echo "no window manager installed: the full-screen size is not checked"
fi
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --clearmodifiers alt+Return
wait_for "Window: windowed" 30
grep -qF '"WindowedMode":true' "$data/playerSettings" || fail "Alt+Enter did not store a window: $(cat "$data/playerSettings")"

# --- A moved and resized window comes back there -----------------------------------------------
xdotool windowsize --sync "$window" 300 533
xdotool windowmove --sync "$window" 40 30
sleep 0.5
quit
grep -qF '{"X":40,"Y":30,"Width":300,"Height":533}' "$data/windowPlacement" ||
  fail "the place stored is $(cat "$data/windowPlacement")"
launch
[ "$(geometry)" = "40 30 300 533" ] || fail "the window came back at $(geometry), not 40 30 300 533"
quit
# A place off every display comes back onto one, shrunk to fit.
echo '{"X":-9000,"Y":20,"Width":400,"Height":5000}' >"$data/windowPlacement"
launch
read -r x y w h <<<"$(geometry)"
[ "$x" = 0 ] && [ "$y" = 0 ] && [ "$w" = 400 ] && [ "$h" = "$screen_h" ] ||
  fail "a place off the display came back as $x $y $w $h"
quit

# --- Losing focus during play pauses -----------------------------------------------------------
rm -rf "$data" && mkdir -p "$data"
report="$data/report.json"
launch --scene Level_1 --autoplay --report "$report"
wait_for "Event: level_start" 150
grep -qF "focus lost" "$log" && fail "the game paused before the focus was lost"
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/{print $4}')"
wait_for "Window: focus lost, the game pauses" 30
sleep 0.5
quit
grep -qF '"stage": "Pause"' "$report" || fail "the level is not paused at the end: $(cat "$report")"

# --- The loop sleeps ---------------------------------------------------------------------------
# A small window draws cheaply, so a loop that spins would show as at least a core of CPU time;
# the bound is loose (one core, with llvmpipe on two threads) as the machine is shared.
LP_NUM_THREADS=2 launch --size 135x240
before="$(cpu_ticks)"
started="$(date +%s%N)"
sleep 5
spent=$(($(cpu_ticks) - before))
wall=$((($(date +%s%N) - started) / 10000000))  # hundredths of a second, as the ticks
quit
[ "$spent" -lt "$wall" ] || fail "a windowed run used $spent hundredths of a second of CPU in $wall of wall time"
echo "$WINDOW_PHASE display: CPU ${spent} of ${wall} hundredths of a second"
