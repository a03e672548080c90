#!/usr/bin/env bash
# Numbers read from the data folder at the ends of their range: a balance of 2147483647 coins
# stays at the largest balance after a win (a reward never wraps it negative).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mkdir -p "$work/rich"
printf '%s' '{"Level":4,"coins":2147483647}' >"$work/rich/commonPlayerData"
"$exe" --headless --assets "$assets" --data-dir "$work/rich" --scene Level_1 --frames 400 \
  --input "$assets/levels/solutions/Level_1.json" --report "$work/rich.json" >"$work/rich.log" 2>&1 ||
  fail "exit $?: $(tail -3 "$work/rich.log")"
grep -q '"stage": *"Complete"' "$work/rich.json" || fail "the level was not won: $(cat "$work/rich.json")"
grep -q '"coins": *2147483647[,}]' "$work/rich.json" ||
  fail "the balance after the win is not 2147483647: $(cat "$work/rich.json")"
grep -q '"coins":2147483647' "$work/rich/commonPlayerData" ||
  fail "the stored balance is not 2147483647: $(cat "$work/rich/commonPlayerData")"
grep -E '^\[(error|warning)\]' "$work/rich.log" && fail "the run logged problems"

[ "$failures" -eq 0 ] && echo "ok: stored numbers saturate" || exit 1
