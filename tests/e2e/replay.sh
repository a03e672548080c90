#!/usr/bin/env bash
# A recorded run replayed: --record writes the pointer input of a run (taps included, as the
# presses they were) as an --input file; replaying it headless with the same frame time ends the
# same way, with the figure at the very same position, mid-fall and after the landing.
set -u
exe="$1"
assets="$2"
inputs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/inputs"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {
  local name="$1"
  shift
  "$exe" --headless --assets "$assets" --data-dir "$work/data-$name" --scene Level_1 \
    --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 ||
    fail "snipfall $* exited $?: $(tail -3 "$work/$name.log")"
}
field() { grep -o "\"$2\": *[^,}]*\(\]\)\?" "$work/$1.json"; }

for frames in 75 400; do
  run "played-$frames" --frames "$frames" --input "$inputs/direct-win.json" --record "$work/rec-$frames.json"
  [ -s "$work/rec-$frames.json" ] || fail "no recording was written"
  grep -q '"type": *"down"' "$work/rec-$frames.json" || fail "the recording holds no press: $(head -c 300 "$work/rec-$frames.json")"
  run "replayed-$frames" --frames "$frames" --input "$work/rec-$frames.json"
  for f in stage figure frames; do
    a="$(field "played-$frames" "$f")"
    b="$(field "replayed-$frames" "$f")"
    [ -n "$a" ] && [ "$a" = "$b" ] || fail "after $frames frames the replay's $f is '$b', the original's '$a'"
  done
done
expect_stage() { field "$1" stage | grep -q "\"$2\"" || fail "$1 ends in $(field "$1" stage), not $2"; }
# Mid-fall after 75 frames (the cut comes at frame ~30), on the tower after 400.
expect_stage played-75 Play
expect_stage played-400 Complete

[ "$failures" -eq 0 ] && echo "ok: replays match" || exit 1
