#!/usr/bin/env bash
# One level through the real executable, headless, from a direct start of its scene:
#   levels.sh EXE ASSETS solution Level_N   its stored solution wins it
#   levels.sh EXE ASSETS hang Level_N       60 s of play without input leave it unresolved
set -u
exe="$1"
assets="$2"
mode="$3"
level="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
  "$exe" --headless --assets "$assets" --data-dir "$work/data" --scene "$level" \
    --report "$work/report.json" "$@" >"$work/log" 2>&1
  local code=$?
  if [ "$code" -ne 0 ]; then
    echo "FAIL: snipfall --scene $level $* exited $code:"
    tail -5 "$work/log"
    exit 1
  fi
}
stage() { grep -o '"stage": *"[A-Za-z]*"' "$work/report.json" | sed 's/.*"\([A-Za-z]*\)"$/\1/'; }

case "$mode" in
  solution)
    solution="$assets/levels/solutions/$level.json"
    if [ ! -f "$solution" ]; then
      echo "FAIL: $level has no stored solution ($solution)"
      exit 1
    fi
    # The solution's last cut comes well before frame 1800; the landing takes a few seconds.
    run --frames 2400 --input "$solution"
    got="$(stage)"
    if [ "$got" != "Complete" ]; then
      echo "FAIL: $level replayed with its solution ends in stage '$got', not Complete"
      cat "$work/report.json"
      exit 1
    fi
    ;;
  hang)
    # The glide ends on its own and starts play; then 60 s (3600 frames) without a touch.
    run --frames 4200
    got="$(stage)"
    if [ "$got" != "Play" ]; then
      echo "FAIL: $level left alone ends in stage '$got' within 60 s of play, not Play"
      cat "$work/report.json"
      exit 1
    fi
    ;;
  *)
    echo "levels.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
echo "ok: $level $mode"
