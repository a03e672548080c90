#!/usr/bin/env bash
# The executable's contract with tests and tools: exit codes and one clear message on errors.
set -u
exe="$1"
assets="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# expect <exit code> <stderr fragment or ""> -- <args...>
expect() {
  local code="$1" fragment="$2"
  shift 3
  # A run that never ends fails here instead of holding the suite.
  timeout 120 "$exe" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$code" ]; then
    echo "FAIL: snipfall $* exited $got, expected $code; stderr: $(cat "$work/err")"
    failures=$((failures + 1))
    return
  fi
  if [ -n "$fragment" ] && ! grep -qF -- "$fragment" "$work/err"; then
    echo "FAIL: snipfall $* did not say \"$fragment\"; stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
  if grep -qE 'terminate called|Segmentation|Aborted|stack trace' "$work/err"; then
    echo "FAIL: snipfall $* crashed: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

common=(--headless --assets "$assets" --data-dir "$work/data")
expect 0 "" -- "${common[@]}" --frames 30
expect 0 "" -- "${common[@]}" --frames 0 --dt 0.05 --size 1080x1920
expect 2 "--bogus" -- "${common[@]}" --bogus
expect 2 "--size must be WxH" -- "${common[@]}" --size huge
expect 1 "NoSuchScene" -- "${common[@]}" --frames 5 --scene NoSuchScene

# Values the parser's types let through but the game cannot run with: one line naming the
# option and what it accepts, exit 2, before anything starts (so no data folder is needed).
while IFS='|' read -r option value fragment; do
  run=(--headless "$option" "$value")
  [ "$option" = --frames ] || run+=(--frames 5)
  expect 2 "$fragment" -- "${run[@]}"
  if [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL: snipfall $option '$value' printed more than one line: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
done <<'TABLE'
--dt|nan|--dt must be a frame time in seconds from 0.0001 to 1
--dt|0|--dt must be a frame time
--dt|-0.5|--dt must be a frame time
--dt|1e9|--dt must be a frame time
--frames|99999999999999999999|--frames must be a whole number of frames from 0 to 1000000000
--frames|-1|--frames must be a whole number
--data-dir||--data-dir needs a path
--assets|/nonexistent/assets|--assets must be the game's assets folder
--size|0x0|--size must be WxH
--scene||--scene needs the name of a scene
--report||--report needs a path
TABLE

mkdir -p "$work/assets/scenes"
cp -r "$assets/fonts" "$work/assets/"
printf '{ "objects": [ { "name": "A", "components": [ { "type": "NoSuchComponent" } ] } ] }' \
  >"$work/assets/scenes/Broken.json"
expect 1 "Broken.json" -- --headless --assets "$work/assets" --data-dir "$work/data" --frames 5 --scene Broken
expect 1 "NoSuchComponent" -- --headless --assets "$work/assets" --data-dir "$work/data" --frames 5 --scene Broken

# A broken level reached through the normal flow (splash, then the saved level) ends the run as
# --scene does. The stored Level is the build index: Level_3 is 5.
cp -r "$assets" "$work/flow-assets"
sed -i '0,/"position": \[/s//"position": "up", "was": [/' "$work/flow-assets/scenes/Level_3.json"
mkdir -p "$work/flow-data"
printf '{"Level":5,"coins":0}' >"$work/flow-data/commonPlayerData"
expect 1 'Level_3.json: object "CameraPoints/OverviewStart", field "transform"' -- --headless --assets "$work/flow-assets" --data-dir "$work/flow-data" --frames 600
grep -q 'Loading scene Level_3' "$work/err" || { echo "FAIL: the broken level was not reached through the flow: $(cat "$work/err")"; failures=$((failures + 1)); }
grep -q 'A completion callback' "$work/err" && { echo "FAIL: the broken level's error was swallowed: $(cat "$work/err")"; failures=$((failures + 1)); }

# A replay file with a bad event names the event and the field.
printf '{"events": [{"frame": 1, "type": "down", "x": 10, "y": 10}, {"frame": 2, "type": "move", "x": "left", "y": 10}]}' \
  >"$work/bad-input.json"
expect 1 'event 1, field "x"' -- "${common[@]}" --frames 5 --input "$work/bad-input.json"
# An input file is bounded: a device that never ends or a file over 64 MiB is refused at once.
expect 1 "/dev/zero: cannot read the input file (it is not a regular file" -- "${common[@]}" --frames 5 --input /dev/zero
truncate -s 65M "$work/huge.json"
expect 1 "huge.json: cannot read the input file (larger than 64 MiB" -- "${common[@]}" --frames 5 --input "$work/huge.json"
printf '{"events": [{"frame": 1, "type": "down", "x": 10, "y": 10}, {"frame": 3, "type": "up", "x": 20, "y": 10}]}' \
  >"$work/input.json"
expect 0 "" -- "${common[@]}" --frames 5 --input "$work/input.json" --record-input "$work/recorded.json"
grep -q '"up"' "$work/recorded.json" || { echo "FAIL: the recorded replay lacks the up event"; failures=$((failures + 1)); }

# A headless screenshot is a PNG of the requested size.
expect 0 "" -- "${common[@]}" --frames 2 --size 200x300 --screenshot "$work/shot.png"
if ! head -c 24 "$work/shot.png" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a0000000d49484452000000c80000012c'; then
  echo "FAIL: the screenshot is not a 200x300 PNG"
  failures=$((failures + 1))
fi

# The physics demo is deterministic: the same cuts give the same picture, frame for frame.
printf '{"events":[{"frame":30,"type":"down","x":100,"y":100},{"frame":31,"type":"up","x":100,"y":100},{"frame":40,"type":"down","x":100,"y":100},{"frame":41,"type":"up","x":100,"y":100}]}' \
  >"$work/cuts.json"
expect 0 "" -- "${common[@]}" --scene RagdollDemo --frames 150 --input "$work/cuts.json" --screenshot "$work/demo1.png"
expect 0 "" -- "${common[@]}" --scene RagdollDemo --frames 150 --input "$work/cuts.json" --screenshot "$work/demo2.png"
expect 0 "" -- "${common[@]}" --scene RagdollDemo --frames 150 --screenshot "$work/uncut.png"
cmp -s "$work/demo1.png" "$work/demo2.png" || { echo "FAIL: two runs of the same replay differ"; failures=$((failures + 1)); }
cmp -s "$work/demo1.png" "$work/uncut.png" && { echo "FAIL: cutting ropes changed nothing"; failures=$((failures + 1)); }

# The UI demo: a replayed tap on the Play button clicks it.
printf '{"events":[{"frame":3,"type":"down","x":270,"y":680},{"frame":5,"type":"up","x":270,"y":680}]}' >"$work/tap.json"
expect 0 "clicked Play" -- "${common[@]}" --scene UiDemo --frames 10 --input "$work/tap.json"

"$exe" --help >"$work/help" 2>&1 || { echo "FAIL: --help exited non-zero"; failures=$((failures + 1)); }
for opt in --headless --frames --dt --scene --assets --data-dir --size --screenshot --input --record-input; do
  grep -qF -- "$opt" "$work/help" || { echo "FAIL: --help does not list $opt"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "all CLI checks passed"
exit "$failures"
