#!/usr/bin/env bash
# A game pinned to two CPUs and drawing on llvmpipe with two threads keeps each of the
# rasteriser's threads on a CPU of its own; the game's own thread keeps both. (Left to the
# kernel, the two threads often share one CPU while the other idles, and those frames take half
# as long again.)
set -u
exe="$1"
assets="$2"
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
command -v taskset >/dev/null || { echo "taskset is missing; skipped"; exit 77; }

# Two CPUs this test may use.
mapfile -t cpus < <(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0))[:2], sep="\n")')
[ "${#cpus[@]}" -eq 2 ] || { echo "this test may use one CPU only; skipped"; exit 77; }
pair="${cpus[0]},${cpus[1]}"

LP_NUM_THREADS=2 taskset -c "$pair" "$exe" --headless --assets "$assets" --data-dir "$work/data" \
  --scene Level_1 --frames 100000 --screenshot "$work/shot.png" >"$work/out" 2>"$work/err" &
pid=$!

# The threads' CPUs once the rasteriser has started: "name cpus" lines.
threads() {
  for task in /proc/"$pid"/task/*; do
    local name
    name="$(cat "$task/comm" 2>/dev/null)" || continue
    echo "$name $(awk '/^Cpus_allowed_list/ {print $2}' "$task/status" 2>/dev/null)"
  done
}
# Placed once the GL context is made, a moment after the threads start: wait for single CPUs
# (a run that never places them ends the wait after 10 s).
for _ in $(seq 1 100); do
  [ "$(threads | grep -cE '^llvmpipe-[0-9]+ [0-9]+$')" -ge 2 ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
seen="$(threads)"
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the game ended early: $(tail -3 "$work/err")"; exit 1; }
if ! grep -q '^llvmpipe-' <<<"$seen"; then
  echo "not drawing on llvmpipe here; skipped"
  exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
rasterisers="$(grep '^llvmpipe-' <<<"$seen")"
[ "$(wc -l <<<"$rasterisers")" -eq 2 ] || fail "expected 2 rasteriser threads: $rasterisers"
placed="$(awk '{print $2}' <<<"$rasterisers" | sort -u)"
[ "$(wc -l <<<"$placed")" -eq 2 ] || fail "the rasteriser threads share CPUs: $rasterisers"
while read -r cpu; do
  [ "$cpu" = "${cpus[0]}" ] || [ "$cpu" = "${cpus[1]}" ] ||
    fail "a rasteriser thread is on CPU $cpu, outside $pair: $rasterisers"
done <<<"$placed"
main="$(awk '/^Cpus_allowed_list/ {print $2}' /proc/"$pid"/status)"
[ "$main" = "$pair" ] || [ "$main" = "${cpus[0]}-${cpus[1]}" ] ||
  fail "the game's thread may use $main, expected $pair"
[ "$failures" -eq 0 ] || exit 1
echo "rasteriser threads: $(tr '\n' ';' <<<"$rasterisers") game thread: $main"
