#!/usr/bin/env bash
# A winning play with sound through the real executable, headless: Level_1 won with its stored
# solution (music, the START click, the snaps and the fanfare all load and play on the way). With
# the dummy driver the run logs no error and no warning; with no sound device at all it still
# wins, and the missing device is the one error it logs.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# win <audio driver> <name>: plays Level_1's solution; the log goes to $work/<name>.log.
win() {
  local driver="$1" name="$2"
  SDL_AUDIODRIVER="$driver" "$exe" --headless --assets "$assets" --data-dir "$work/$name" \
    --frames 900 --scene Level_1 --input "$assets/levels/solutions/Level_1.json" \
    >"$work/$name.log" 2>&1
  local code=$?
  [ "$code" -eq 0 ] || fail "$name: exited $code: $(tail -5 "$work/$name.log")"
  grep -q 'Event: level_complete' "$work/$name.log" || fail "$name: the level was not won"
}

win dummy dummy
if grep -E '^\[(error|warning)\]' "$work/dummy.log"; then
  fail "the winning run with the dummy sound driver logged the lines above"
fi

win no-such-sound-driver none
others="$(grep -E '^\[(error|warning)\]' "$work/none.log" | grep -v 'AudioDevice: no audio device could be opened')"
[ -z "$others" ] || fail "without a sound device the run logged more than the missing device: $others"
grep -q 'AudioDevice: no audio device could be opened' "$work/none.log" ||
  fail "without a sound device the run did not say so"

[ "$failures" -eq 0 ] && echo "sound: all checks passed"
exit $((failures > 0))
