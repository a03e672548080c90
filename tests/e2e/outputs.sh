#!/usr/bin/env bash
# Files the player names on the command line (--report, --record, --screenshot, --profile) are
# written as cp writes: through a symlink to its target, in place into a device or FIFO, and over
# a regular file atomically. A full disk is reported with the OS's words and leaves nothing behind.
set -u
exe="$1"
assets="$2"
work="$(mktemp -d)"
mnt=""
cleanup() {
  [ -n "$mnt" ] && umount "$mnt" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run <expected exit code> <args...>: stdout to $work/out, stderr to $work/err.
run() {
  local code="$1"
  shift
  timeout 120 "$exe" --headless --assets "$assets" --data-dir "$work/data" --frames "${frames:-3}" "$@" \
    >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$code" ] || fail "snipfall $* exited $got, expected $code: $(tail -3 "$work/err")"
}
is_report() { grep -q '^{"frames": 3, "scenes": \[' "$1"; }

# A device is written to in place.
run 0 --report /dev/stdout
is_report "$work/out" || fail "--report /dev/stdout printed no report: $(cat "$work/out")"

# A symlink leads to its target; the link stays a link.
echo old >"$work/target.json"
ln -s target.json "$work/link.json"
run 0 --report "$work/link.json"
[ -L "$work/link.json" ] || fail "--report replaced the symlink with a file"
is_report "$work/target.json" || fail "--report did not reach the symlink's target"

# A FIFO is written to in place, not replaced by a file.
mkfifo "$work/fifo"
cat "$work/fifo" >"$work/from-fifo" &
reader=$!
run 0 --report "$work/fifo"
wait "$reader"
[ -p "$work/fifo" ] || fail "--report replaced the FIFO"
is_report "$work/from-fifo" || fail "the report did not come through the FIFO"

# A regular file is replaced and keeps the permissions it had; no temporary file stays.
echo old >"$work/report.json"
chmod 600 "$work/report.json"
run 0 --report "$work/report.json" --record "$work/run.json"
is_report "$work/report.json" || fail "--report did not replace the old file"
[ "$(stat -c %a "$work/report.json")" = 600 ] || fail "the report lost its permissions"
grep -q '"events"' "$work/run.json" || fail "--record wrote no recording"
ls "$work" | grep -q '\.tmp$' && fail "a temporary file was left: $(ls "$work")"

# A folder at the path is refused and left alone.
mkdir "$work/folder"
run 1 --report "$work/folder"
grep -qF "$work/folder: cannot write the run report: Is a directory" "$work/err" ||
  fail "a folder at --report: $(cat "$work/err")"
[ -d "$work/folder" ] || fail "the folder at --report is gone"

# A full device: every writer names the path and the OS error, and the device stays a device.
for option in --screenshot --report --record --profile; do
  run 1 "$option" /dev/full
  grep -q "^snipfall: /dev/full: cannot write .*: No space left on device$" "$work/err" ||
    fail "$option /dev/full: $(tail -3 "$work/err")"
  grep -q "check that the folder" "$work/err" && fail "$option /dev/full blames the folder"
  [ -c /dev/full ] || fail "$option /dev/full replaced the device"
done

# A full disk under a regular file: the old file stays whole and no temporary file is left.
# Needs a tiny tmpfs (root); skipped where it cannot be mounted.
mnt="$work/full"
mkdir "$mnt"
if mount -t tmpfs -o size=64k tmpfs "$mnt" 2>/dev/null; then
  echo old >"$mnt/shot.png"
  echo old >"$mnt/profile.jsonl"
  dd if=/dev/zero of="$mnt/filler" bs=4k 2>/dev/null
  run 1 --screenshot "$mnt/shot.png"
  grep -qF "$mnt/shot.png: cannot write the image: No space left on device" "$work/err" ||
    fail "--screenshot on a full disk: $(tail -3 "$work/err")"
  [ "$(cat "$mnt/shot.png")" = old ] || fail "the old screenshot was damaged on a full disk"
  frames=60 run 1 --profile "$mnt/profile.jsonl"
  grep -qF "$mnt/profile.jsonl: cannot write the profile: No space left on device" "$work/err" ||
    fail "--profile on a full disk: $(tail -3 "$work/err")"
  ls "$mnt" | grep -q '\.tmp$' && fail "a temporary file was left on the full disk: $(ls "$mnt")"
  umount "$mnt"
else
  echo "note: no tmpfs could be mounted; the full-disk case of a regular file was not run"
fi
mnt=""

[ "$failures" -eq 0 ] && echo "all output path checks passed"
exit "$failures"
