#!/usr/bin/env bash
# The preferences a run sets are on disk after it, however it ended: after --frames, after a run
# too short for the periodic save or a scene change, and after SIGTERM or SIGINT sent to an
# endless headless run, which must then end by itself with exit code 0 and its report written.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# prefs <data dir>: the store's rows as "key=int" lines, sorted; nothing when there is no file.
prefs() {
  python3 - "$1/prefs.sqlite3" <<'PY'
import os, sqlite3, sys
if os.path.exists(sys.argv[1]):
    db = sqlite3.connect(sys.argv[1])
    for key, kind, value in sorted(db.execute("SELECT key, kind, int_value FROM prefs")):
        print(f"{key}={value}" if kind == 0 else f"{key}:kind{kind}")
PY
}
# expect <data dir> <case> <key=value>...: each line is among the stored rows.
expect() {
  local dir="$1" name="$2" rows
  shift 2
  rows="$(prefs "$dir")"
  for want in "$@"; do
    grep -qxF "$want" <<<"$rows" || fail "$name: no $want on disk (rows: ${rows//$'\n'/ })"
  done
}
run() { "$exe" --headless --assets "$assets" --data-dir "$@"; }

# A fresh folder: the audio switches the game sets at start are on disk after the run.
run "$work/fresh" --frames 300 >"$work/fresh.log" 2>&1 || fail "fresh run exited $?"
expect "$work/fresh" "fresh folder" "musicon=1" "soundfxon=1"

# A stored musicon = 0 stays off (the player chose it), the missing soundfxon is switched on and
# reaches the disk, and a key the game does not know is kept.
mkdir -p "$work/stored"
python3 - "$work/stored/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
           "int_value INTEGER, float_value REAL, string_value TEXT)")
db.executemany("INSERT INTO prefs VALUES (?, 0, ?, NULL, NULL)",
               [("musicon", 0), ("keep", 42)])
db.commit()
PY
run "$work/stored" --frames 300 >"$work/stored.log" 2>&1 || fail "stored run exited $?"
# The player's stored choice stands; the switch with no stored value starts on, as for a new
# player, and reaches the disk.
expect "$work/stored" "stored music off" "musicon=0" "soundfxon=1" "keep=42"

# Five frames: no second has passed and no scene change has ended; only the save at the end of
# the run can have written the switches.
run "$work/short" --frames 5 >"$work/short.log" 2>&1 || fail "short run exited $?"
expect "$work/short" "five frames" "musicon=1" "soundfxon=1"

# A signal to an endless headless run. Without handling it the run goes on until timeout's
# KILL (exit 137); it must instead end by itself, with 0, its report and its preferences.
for sig in TERM INT; do
  dir="$work/signal-$sig"
  timeout -k 10 --preserve-status -s "$sig" 3 \
    "$exe" --headless --assets "$assets" --data-dir "$dir" --report "$dir.report" \
    >"$work/$sig.log" 2>&1
  rc=$?
  [ "$rc" -eq 0 ] || fail "SIG$sig: exit code $rc, expected 0 ($(tail -2 "$work/$sig.log"))"
  [ -s "$dir.report" ] || fail "SIG$sig: no report written, the run did not finish"
  expect "$dir" "SIG$sig" "musicon=1" "soundfxon=1"
done

# The same in a window (under Xvfb, when it is installed): SIGTERM ends the game with 0 and the
# switches on disk, whose saves during play ran on a background job.
if command -v xvfb-run >/dev/null 2>&1; then
  dir="$work/window"
  # SDL's window leaks a block inside libdbus at exit, which a sanitizer build would report.
  echo "leak:libdbus-1.so" >"$work/lsan.supp"
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp" \
    SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$1" --assets "$2" --data-dir "$3" >"$3.log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do grep -q "Loading scene Level_1" "$3.log" 2>/dev/null && break; sleep 0.1; done
    sleep 2
    kill -TERM "$pid"
    wait "$pid"
    echo $? >"$3.rc"' _ "$exe" "$assets" "$dir"
  rc="$(cat "$dir.rc" 2>/dev/null || echo none)"
  [ "$rc" = 0 ] || fail "window, SIGTERM: exit code $rc, expected 0 ($(tail -2 "$dir.log"))"
  expect "$dir" "window, SIGTERM" "musicon=1" "soundfxon=1"
else
  echo "xvfb-run is missing: the windowed case is skipped"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "preferences on disk after every kind of ending"
