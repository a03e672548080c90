#!/usr/bin/env bash
# A recorded run replayed: --record writes the pointer input of a run (taps included, as the
# presses they were) as an --input file; replaying it headless with the same frame time ends the
# same way, with the figure at the very same position, mid-fall and after the landing. Input files
# name the screen they were made on (files without one are for 540x960) and play on a screen of
# any size: a stored solution wins at another size and shape, a recording made at 720x1280
# replays to the same end at 540x960, and the game plays itself on a landscape screen.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run() {
  local name="$1"
  shift
  "$exe" --headless --assets "$assets" --data-dir "$work/data-$name" --scene Level_1 \
    --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 ||
    fail "snipfall $* exited $?: $(tail -3 "$work/$name.log")"
}
field() { grep -o "\"$2\": *\(\[[^]]*\]\|[^,}]*\)" "$work/$1.json"; }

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

# The stored solution of Level_1 (no screen named: 540x960) at the default size, twice as large,
# and on screens of other shapes, where the view shows more at the sides around the same centre.
solution="$assets/levels/solutions/Level_1.json"
run solution-540x960 --frames 400 --input "$solution"
expect_stage solution-540x960 Complete
for size in 1080x1920 1280x720 720x960; do
  run "solution-$size" --frames 400 --size "$size" --input "$solution"
  expect_stage "solution-$size" Complete
  [ "$(field "solution-$size" figure)" = "$(field solution-540x960 figure)" ] ||
    fail "at $size the figure ends at $(field "solution-$size" figure), at 540x960 at $(field solution-540x960 figure)"
done

# Recorded on a 720x1280 screen, replayed on the default one: mid-fall and on the tower.
for frames in 75 400; do
  run "played-720x1280-$frames" --frames "$frames" --size 720x1280 --input "$inputs/direct-win.json" \
    --record "$work/rec-720x1280-$frames.json"
  grep -q '"screen": *{"width": *720, *"height": *1280}' "$work/rec-720x1280-$frames.json" ||
    fail "the recording does not name its screen: $(head -c 200 "$work/rec-720x1280-$frames.json")"
  run "replayed-at-540x960-$frames" --frames "$frames" --input "$work/rec-720x1280-$frames.json"
  for f in stage figure frames; do
    a="$(field "played-720x1280-$frames" "$f")"
    b="$(field "replayed-at-540x960-$frames" "$f")"
    [ -n "$a" ] && [ "$a" = "$b" ] || fail "replayed at 540x960 the $f is '$b', recorded at 720x1280 '$a'"
  done
done
expect_stage played-720x1280-75 Play
expect_stage played-720x1280-400 Complete

# The game playing itself from the splash on a landscape screen wins its first levels.
"$exe" --headless --assets "$assets" --data-dir "$work/data-autoplay" --autoplay --size 1280x720 \
  --frames 1000 >"$work/autoplay.log" 2>&1 || fail "--autoplay --size 1280x720 exited $?: $(tail -3 "$work/autoplay.log")"
wins="$(grep -c 'Event: level_complete' "$work/autoplay.log")"
[ "$wins" -ge 3 ] || fail "--autoplay at 1280x720 won $wins levels in 1000 frames, not 3: $(grep -E 'AutoPlayer|Loading' "$work/autoplay.log" | tail -4)"
grep -q 'was lost' "$work/autoplay.log" && fail "--autoplay at 1280x720 lost a level: $(grep 'AutoPlayer' "$work/autoplay.log" | tail -3)"

[ "$failures" -eq 0 ] && echo "ok: replays match" || exit 1
