#!/usr/bin/env bash
# A level snapshot ("gameState") left in the data folder: one that fits Level_1 is put on top of
# it and the stored solution still wins, after which the file is gone; one that does not fit
# (an unknown template, a record for an entity without a clock) is set aside with one warning and
# the level plays from its scene; the game always starts (exit 0).
set -u
exe="$1"
assets="$2"
solution="$assets/levels/solutions/Level_1.json"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
problems() { grep -cE '^\[(error|warning)\]' "$1"; }
field() { grep -o "\"$2\": *\"[^\"]*\"" "$work/$1.json"; }

# run <name> <snapshot text> <args...>: a run on a data folder holding only the snapshot.
run() {
  local name="$1" snapshot="$2"
  shift 2
  mkdir -p "$work/$name"
  printf '%s' "$snapshot" >"$work/$name/gameState"
  "$exe" --headless --assets "$assets" --data-dir "$work/$name" --report "$work/$name.json" "$@" \
    >"$work/$name.log" 2>&1
  local code=$?
  [ "$code" -eq 0 ] || fail "$name: exit $code: $(tail -3 "$work/$name.log")"
  field "$name" stage | grep -q '"Complete"' ||
    fail "$name: the level ends in $(field "$name" stage), not Complete"
  [ ! -e "$work/$name/gameState" ] || fail "$name: the snapshot is still in the data folder"
}

fits='{"SaveState":[{"Prefab":"MainCamera","Rotation":"0.3|0|0|0.9539392","Uid":{},"Position":"0|3|-12"},{"Timer":{"Seconds":30},"Uid":{"_value":1}},{"Prefab":"Cutter","Uid":{"_value":2},"Position":"1|1|0"}]}'
run fits "$fits" --scene Level_1 --frames 400 --input "$solution"
[ "$(problems "$work/fits.log")" -eq 0 ] || fail "fits: $(grep -E '^\[(error|warning)\]' "$work/fits.log")"
ls "$work/fits" | grep -q damaged && fail "fits: a fitting snapshot was set aside"

# Uid 12 of Level_1 is a scene marker's entity: it has no clock or placement of its own.
foreign='{"SaveState":[{"Timer":{"Minutes":1,"Seconds":5},"Rotation":"0|0.7071068|0|0.7071068","Uid":{"_value":12},"Position":"1.5|0|-2"}]}'
run foreign "$foreign" --scene Level_1 --frames 400 --input "$solution"

# Through the normal flow, from the splash.
nope='{"SaveState":[{"Prefab":"Nope","Uid":{}}]}'
run nope "$nope" --autoplay --frames 300

for name in foreign nope; do
  [ "$(problems "$work/$name.log")" -eq 1 ] ||
    fail "$name: expected one warning, got: $(grep -E '^\[(error|warning)\]' "$work/$name.log")"
  grep -q "gameState' is damaged" "$work/$name.log" || fail "$name: the warning does not name the file"
  cmp -s <(printf '%s' "${!name}") "$work/$name/gameState.damaged-1" ||
    fail "$name: the snapshot was not kept as gameState.damaged-1"
done
grep -q 'unknown template "Nope"' "$work/nope.log" || fail "nope: the warning does not name the template"

[ "$failures" -eq 0 ] && echo "ok: stored snapshots never stop a level" || exit 1
