#!/usr/bin/env bash
# Makes what the page tests need: the browser build in build/web (scripts/build-web, which uses
# the library prefix scripts/setup-web built) and puppeteer-core from tests/web's lockfile.
# Skips (77) where the browser build's tools are missing.
#   page_setup.sh SOURCE_ROOT
set -euo pipefail
src="$1"
if ! command -v em++ >/dev/null || ! command -v chromium >/dev/null || ! command -v npm >/dev/null; then
  echo "page_setup: emscripten, chromium or npm is missing (scripts/setup-web installs them); skipped"
  exit 77
fi
"$src/scripts/build-web" --no-install
# The lockfile's versions, installed again only when the lockfile changed.
modules="$src/tests/web/node_modules"
if ! cmp -s "$src/tests/web/package-lock.json" "$modules/.package-lock.json.installed" 2>/dev/null; then
  (cd "$src/tests/web" && npm ci --no-audit --no-fund)
  cp "$src/tests/web/package-lock.json" "$modules/.package-lock.json.installed"
fi
