#!/usr/bin/env bash
# Builds the browser version and tests it in Debian's Chromium, headless: installs Chromium and
# Node when missing, the pinned test driver from tests/web/package-lock.json, builds the web
# preset and the native game (the browser's frames are compared with the native ones), then runs
# every test file of tests/web/tests/ with Node's test runner.
#   bash scripts/web-test.sh [TEST_FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v chromium >/dev/null || [ -n "${CHROMIUM:-}" ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The lock file pins the driver; a folder installed since the lock file last changed is reused.
if [ ! -d tests/web/node_modules/puppeteer-core ] ||
   [ tests/web/package-lock.json -nt tests/web/node_modules/.package-lock.json ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

bash scripts/web.sh --build-only
# The native game draws the frames the browser's are compared with (CI has built it already).
if [ ! -x build/release/bin/glassful ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target glassful --parallel
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  files=(tests/web/tests/*.test.mjs)
fi
# One file at a time: each starts its own Chromium, and the timed scripts want the CPU.
node --test --test-concurrency=1 --test-timeout=240000 "${files[@]}"
