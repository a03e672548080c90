#!/usr/bin/env bash
# Builds unit tests whose behaviour must not depend on the platform with emscripten (libc++ and
# musl instead of libstdc++ and glibc, no threads) and runs them under node: the same tables and
# the same order of background-job events that the desktop build checks must hold there too. Skips (77) where emscripten or node is missing;
# scripts/setup-web installs them.
#   wasm_units.sh SOURCE_ROOT WORK_DIR
set -euo pipefail
src="$1"
work="$2"
if ! command -v em++ >/dev/null || ! command -v node >/dev/null; then
  echo "wasm_units: em++ or node is missing (scripts/setup-web installs them); skipped"
  exit 77
fi
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
gtest=/usr/src/googletest/googletest
mkdir -p "$work/include"
# Only the headers needed, not /usr/include, which would mix the host's C library in.
for h in fmt spdlog; do
  ln -sfn "/usr/include/$h" "$work/include/$h"
done

# The code under test with the browser's platform files, and the tests shared with the desktop.
files=(engine/storage/FloatText.cpp tests/engine/storage/FloatTextTest.cpp
  engine/core/Log.cpp engine/storage/BackgroundJobs.cpp engine/storage/browser/JobThreads.cpp
  tests/engine/storage/BackgroundJobsOrderTest.cpp engine/net/browser/HttpClient.cpp
  tests/web/HttpClientInBrowser.cpp)
sources=()
for f in "${files[@]}"; do
  sources+=("$src/$f")
done
em++ -std=c++20 -O1 -fwasm-exceptions -DFMT_HEADER_ONLY -I"$work/include" \
  -I"$gtest/include" -I"$gtest" -I"$src" "$gtest/src/gtest-all.cc" "$gtest/src/gtest_main.cc" \
  "${sources[@]}" -o "$work/units.js" 2>"$work/build.log" || {
  cat "$work/build.log"
  exit 1
}
node --no-experimental-fetch "$work/units.js" | tee "$work/units.log"
# The run must have checked the shared tables, not just started.
grep -q '^\[       OK \] FloatText.WritesTheTableDigitForDigit' "$work/units.log"
grep -q '^\[       OK \] FloatText.ShortestDoubleMatchesTheTableBitForBit' "$work/units.log"
grep -q '^\[       OK \] BackgroundJobsOrder.AJobStartedByAContinuationFinishesInALaterPoll' \
  "$work/units.log"
grep -q '^\[       OK \] HttpClientInBrowser.ARequestEndsInTheNextUpdateAsNotAvailable' \
  "$work/units.log"
