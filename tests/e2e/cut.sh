#!/usr/bin/env bash
# Cutting through the real executable: a flick of 390 px across Level_1's three ropes in three
# frames (130 px, about 2.1 world units, a frame) cuts all three, at 60 and at 30 frames a
# second; the figure then falls and the level is lost. A flick that cut nothing would leave the
# figure hanging in play.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

run() {
  local name="$1"
  shift
  "$exe" --headless --assets "$assets" --data-dir "$work/data-$name" --scene Level_1 \
    --report "$work/$name.json" "$@" >"$work/$name.log" 2>&1 ||
    fail "snipfall $* exited $?: $(tail -3 "$work/$name.log")"
}
field() { grep -o "\"$2\": *[^,}]*\(\]\)\?" "$work/$1.json"; }

run flick-60 --frames 400 --input "$inputs/level1-flick.json"
run flick-30 --frames 200 --dt 0.0333333 --input "$inputs/level1-flick-30fps.json"
for name in flick-60 flick-30; do
  field "$name" stage | grep -q '"Lose"' ||
    fail "$name ends in $(field "$name" stage), not Lose: the ropes were not all cut"
  grep -q "Event: level_failed" "$work/$name.log" || fail "$name: no level_failed in the log"
  y="$(grep -o '"figure": *\[[^]]*\]' "$work/$name.json" | tr -d '[]' | cut -d, -f2)"
  awk -v y="$y" 'BEGIN { exit !(y < -20) }' || fail "$name: the figure is at y $y, not fallen"
done

[ "$failures" -eq 0 ] && echo "ok: a fast flick cuts every rope it crosses" || exit 1
