#!/usr/bin/env bash
# The game on a data folder it cannot write to: a full disk (a tiny tmpfs filled up) and a
# read-only folder. A winning input on Level_1 must still win, each storage failure must be
# logged once (not every frame), and nothing may be left half-written: no temporary files, and
# the files that were there before still hold what they held (an append-only log may only gain whole lines).
# Mounting needs root; without it the full-disk case is skipped (exit 77 when nothing ran).
set -u
exe="$1"
assets="$2"
inputs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/inputs"
work="$(mktemp -d)"
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" 2>/dev/null; done
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0 ran=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
FRAMES=300

# play <data dir> <log> [frames]: the winning drag on Level_1, with a report beside the log.
play() {
  "$exe" --headless --assets "$assets" --data-dir "$1" --frames "${3:-$FRAMES}" --scene Level_1 \
    --input "$inputs/direct-win.json" --report "$2.report" >"$2" 2>&1
}
# Error and warning lines of a log, one per line.
problems() { grep -E '^\[(error|warning)\]' "$1"; }
# A first run on a fresh folder leaves the files a player has: progress, settings, preferences.
seed() {
  "$exe" --headless --assets "$assets" --data-dir "$1" --frames "$FRAMES" --scene Level_1 \
    --input "$inputs/direct-win.json" >"$work/seed.log" 2>&1 || fail "seeding $1: $(tail -3 "$work/seed.log")"
}
# snapshot <data dir> <copy>: the player's files as they are (the filler aside).
snapshot() { mkdir -p "$2" && (cd "$1" && find . -type f ! -name filler -exec cp --parents {} "$2" \;); }
# intact <copy> <data dir>: every file of the copy is still there and the same, except that an
# append-only log (*.jsonl) may have grown by whole lines; prints what differs.
intact() {
  python3 - "$1" "$2" <<'PY'
import os, sys
before, now = sys.argv[1], sys.argv[2]
for folder, _, files in os.walk(before):
    for name in files:
        rel = os.path.relpath(os.path.join(folder, name), before)
        old = open(os.path.join(before, rel), "rb").read()
        try:
            new = open(os.path.join(now, rel), "rb").read()
        except OSError as e:
            print(f"{rel}: gone ({e.strerror})")
            continue
        if new == old:
            continue
        if rel.endswith(".jsonl") and new.startswith(old) and new.endswith(b"\n"):
            continue
        print(f"{rel}: {len(old)} bytes before, {len(new)} now, ends {new[-40:]!r}")
PY
}
# check <case> <data dir> <log> <copy of the files before>
check() {
  local name="$1" data="$2" log="$3" before="$4"
  local stage
  stage="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["stage"])' "$log.report" 2>/dev/null)"
  [ "$stage" = Complete ] || fail "$name: the level's stage is '$stage', not Complete: $(tail -5 "$log")"
  # A failure is logged when it happens, not every frame: a run three times as long (the
  # level won, then idle frames) logs no more lines.
  local count longer
  count="$(problems "$log" | wc -l)"
  [ "$count" -gt 0 ] || fail "$name: no storage failure was logged at all"
  play "$data" "$log.longer" $((FRAMES * 3))
  longer="$(problems "$log.longer" | wc -l)"
  [ "$longer" -eq "$count" ] ||
    fail "$name: $count failure lines in $FRAMES frames, $longer in $((FRAMES * 3)): $(problems "$log.longer" | sort | uniq -c | sort -rn | head -3)"
  local leftovers
  leftovers="$(cd "$data" && find . -name '*.tmp' -o -name '*.new' | paste -sd' ' -)"
  [ -z "$leftovers" ] || fail "$name: half-written files left: $leftovers"
  local changed
  changed="$(intact "$before" "$data")"
  [ -z "$changed" ] || fail "$name: files damaged: $changed"
  echo "$name: stage $stage, $count failure line(s) logged in $FRAMES frames, $longer in $((FRAMES * 3))"
  problems "$log" | sed 's/^/  /'
  ran=$((ran + 1))
}

can_mount=0
probe="$work/probe"
mkdir -p "$probe"
if mount -t tmpfs -o size=64k tmpfs "$probe" 2>/dev/null; then
  umount "$probe"
  can_mount=1
fi

# A full disk: the folder holds the player's files, then a filler takes every free block.
if [ "$can_mount" -eq 1 ]; then
  d="$work/full"
  mkdir -p "$d"
  mount -t tmpfs -o size=1m tmpfs "$d" && mounted+=("$d")
  seed "$d"
  dd if=/dev/zero of="$d/filler" bs=4k 2>/dev/null
  head -c 100000 /dev/zero >>"$d/filler" 2>/dev/null  # the last partial block
  snapshot "$d" "$work/before-full"
  play "$d" "$work/full.log"
  check "full disk" "$d" "$work/full.log" "$work/before-full"
else
  echo "SKIP: full disk: mounting a tmpfs is not allowed here (needs root)"
fi

# A read-only folder: a tmpfs remounted read-only where mounting works (root ignores chmod),
# else chmod 555, as long as a probe write shows it holds.
d="$work/readonly"
mkdir -p "$d"
readonly_ok=0
if [ "$can_mount" -eq 1 ]; then
  mount -t tmpfs -o size=4m tmpfs "$d" && mounted+=("$d")
  seed "$d"
  mount -o remount,ro "$d" && readonly_ok=1
else
  seed "$d"
  chmod -R a-w "$d" && chmod 555 "$d"
  if ( : >"$d/.probe" ) 2>/dev/null; then
    rm -f "$d/.probe"
    echo "SKIP: read-only folder: this user can write to a chmod 555 folder"
  else
    readonly_ok=1
  fi
fi
if [ "$readonly_ok" -eq 1 ]; then
  snapshot "$d" "$work/before-readonly"
  play "$d" "$work/readonly.log"
  check "read-only folder" "$d" "$work/readonly.log" "$work/before-readonly"
fi

[ "$ran" -gt 0 ] || exit 77
[ "$failures" -eq 0 ]
