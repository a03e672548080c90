#!/usr/bin/env bash
# A player without a sound card: the game runs on, exits 0 and prints one clear line about the
# missing device, not alsa-lib's own errors before it. ALSA is made to fail the same way on every
# machine: SDL's ALSA driver is chosen and alsa-lib gets an empty configuration (no default device).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null \
  "$exe" --headless --assets "$assets" --data-dir "$work/data" --frames 60 >"$work/log" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
alsa=$(grep -c '^ALSA lib' "$work/log")
[ "$alsa" -eq 0 ] || fail "$alsa lines of alsa-lib's own errors"
errors=$(grep -c '^\[error\]' "$work/log")
[ "$errors" -eq 1 ] || fail "$errors error lines, expected the one about the device"
grep -q '^\[error\] AudioDevice: no audio device could be opened' "$work/log" ||
  fail "no line saying that the game goes on without sound"

if [ "$failures" -ne 0 ]; then
  cat "$work/log"
  echo "$failures failure(s)"
  exit 1
fi
echo "one line for a missing sound device"
