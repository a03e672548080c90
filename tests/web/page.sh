#!/usr/bin/env bash
# Runs one case of page_tests.mjs against the browser build in build/web, in headless Chromium.
# Skips (77) where the browser build's tools are missing (scripts/setup-web installs them).
#   page.sh SOURCE_ROOT WORK_DIR CASE
set -euo pipefail
src="$1"
work="$2"
case_name="$3"
browser="${SNIPFALL_CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$browser" ] || ! command -v node >/dev/null; then
  echo "page: chromium or node is missing (scripts/setup-web installs them); skipped"
  exit 77
fi
if [ ! -f "$src/build/web/snipfall.wasm" ] || [ ! -d "$src/tests/web/node_modules/puppeteer-core" ]; then
  echo "page: no browser build or no puppeteer-core (the web.PageSetup test makes both); skipped"
  exit 77
fi
export SNIPFALL_CHROMIUM="$browser"
exec timeout 540 node "$src/tests/web/page_tests.mjs" "$case_name" "$src/build/web" "$work"
