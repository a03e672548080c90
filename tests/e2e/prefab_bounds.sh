#!/usr/bin/env bash
# Prefab files that instance each other without end, started as a scene: a chain of 65 prefabs
# and a fan-out (each prefab instancing the next twice) each end the game with exit 1 and one
# message naming the scene file and the prefab chain, as any broken scene file does.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# chain <assets copy> <levels> <width>: P1 .. P<levels>, each instancing the next <width> times.
chain() {
  local root="$1" levels="$2" width="$3" level children i
  for ((level = 1; level < levels; level++)); do
    children=""
    for ((i = 0; i < width; i++)); do
      children+="${children:+,}{\"prefab\": \"P$((level + 1))\", \"name\": \"C$i\"}"
    done
    printf '{"root": {"name": "P%d", "children": [%s]}}' "$level" "$children" >"$root/prefabs/P$level.json"
  done
  printf '{"root": {"name": "P%d"}}' "$levels" >"$root/prefabs/P$levels.json"
  printf '{"objects": [{"prefab": "P1"}]}' >"$root/scenes/Chain.json"
}

# run <name> <levels> <width> <fragment>
run() {
  local name="$1" root="$work/$1/assets"
  mkdir -p "$work/$name"
  cp -r "$assets" "$root"
  chain "$root" "$2" "$3"
  timeout 120 "$exe" --headless --assets "$root" --data-dir "$work/$name/data" --frames 5 --scene Chain \
    >"$work/$name.log" 2>&1
  local code=$?
  [ "$code" -eq 1 ] || fail "$name: exit $code, not 1: $(tail -3 "$work/$name.log")"
  grep -q "scenes/Chain.json: $4; prefab chain: Chain.json -> P1.json -> P2.json" "$work/$name.log" ||
    fail "$name: no message naming the file and the chain: $(tail -3 "$work/$name.log")"
}
run chain 65 1 "prefabs nest deeper than 64 levels"
run fanout 40 2 "builds more than 100000 objects"

[ "$failures" -eq 0 ] && echo "ok: prefab chains are bounded" || exit 1
