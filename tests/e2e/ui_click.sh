#!/usr/bin/env bash
# The UI demo in a real X window (Xvfb): xdotool clicks two buttons at the places the demo
# reports, the demo must print their clicks, and it leaves a screenshot of the opened pop-up to
# look at. Usage: ui_click.sh <ui_demo> <output folder>
set -u
demo="$1"
outdir="$2"
mkdir -p "$outdir"
shot="$outdir/ui_demo_xvfb.png"
rm -f "$shot"

if [ -z "${UI_CLICK_INSIDE_X:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
  done
  UI_CLICK_INSIDE_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

# Inside X the demo must use it, whatever driver the test run chose for headless programs.
export SDL_VIDEODRIVER=x11
# The X11 session's D-Bus library keeps a buffer to the end; that is no leak of ours.
suppressions="$(mktemp)"
echo "leak:libdbus-1.so" >"$suppressions"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
log="$(mktemp)"
trap 'rm -f "$log" "$suppressions"' EXIT
"$demo" --print-layout --exit-after "Open pop-up" --frames 100000 --screenshot "$shot" >"$log" 2>&1 &
pid=$!

fail() {
  echo "FAIL: $*"
  echo "--- ui_demo output:"
  cat "$log"
  kill "$pid" 2>/dev/null
  exit 1
}

for _ in $(seq 1 200); do
  grep -q '^button Close ' "$log" && break
  kill -0 "$pid" 2>/dev/null || fail "ui_demo ended before showing its window"
  sleep 0.05
done
grep -q '^button Close ' "$log" || fail "ui_demo did not report its layout within 10 s"
window="$(xdotool search --sync --name 'Snipfall UI demo' | head -1)"
[ -n "$window" ] || fail "no window named 'Snipfall UI demo'"

click() {
  local name="$1" x y
  read -r x y < <(grep "^button $name " "$log" | awk '{print $(NF-1), $NF}')
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.2
  xdotool click 1
  for _ in $(seq 1 100); do
    grep -q "^clicked $name\$" "$log" && return 0
    sleep 0.05
  done
  fail "clicking \"$name\" at ($x, $y) raised no click"
}

click "Options"
click "Open pop-up"

for _ in $(seq 1 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "ui_demo did not quit after the last click"
wait "$pid" || fail "ui_demo exited with an error"
[ "$(grep -c '^clicked ' "$log")" -eq 2 ] || fail "expected exactly two clicks"
head -c 8 "$shot" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a' || fail "no PNG screenshot at $shot"
echo "ui clicks passed; screenshot: $shot"
