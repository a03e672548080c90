#!/usr/bin/env bash
# The game playing itself from the splash with the stored solutions, headless: every level in
# order, then the loop from Level_6, without a single loss.
set -u
exe="$1"
assets="$2"
frames="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$exe" --headless --autoplay --assets "$assets" --data-dir "$work/data" --frames "$frames" \
  --report "$work/report.json" >"$work/log" 2>&1
code=$?
if [ "$code" -ne 0 ]; then
  echo "FAIL: snipfall --autoplay exited $code:"
  tail -5 "$work/log"
  exit 1
fi
played="$(grep -o '\[AutoPlayer\] Playing Level_[0-9]*' "$work/log" | awk '{print $3}' | paste -sd' ' -)"
echo "played: $played"
expected="Level_1 Level_2 Level_3 Level_4 Level_5 Level_6 Level_7 Level_8 Level_9 Level_10 Level_11 Level_12 Level_13 Level_14 Level_15 Level_6"
case "$played" in
  "$expected"*) ;;
  *)
    echo "FAIL: the levels were not played in order through the loop; expected to start with: $expected"
    exit 1
    ;;
esac
if grep -q '\[AutoPlayer\].*\(lost\|No usable solution\|could not be fed\)' "$work/log"; then
  echo "FAIL: the autoplayer reported a problem:"
  grep '\[AutoPlayer\]' "$work/log" | grep -v Playing | head -5
  exit 1
fi
if grep -q '"stage": *"Lose"' "$work/report.json"; then
  echo "FAIL: the run ended in a loss"
  exit 1
fi
echo "ok: $(echo "$played" | wc -w) levels played"
