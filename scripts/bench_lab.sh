#!/usr/bin/env bash
# The lab's speed in headless Chromium (/usr/bin/chromium): one update's time, the updates per
# second while the R slider is dragged, and the size of its files as served. It needs build/web
# (scripts/build_wasm.sh) and the npm packages; the folder can be changed with RLC_WEB_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
web="${RLC_WEB_DIR:-build/web}"
if [[ ! -f "$web/lab.html" ]]; then
  echo "bench_lab.sh: no $web/lab.html; run scripts/build_wasm.sh" >&2
  exit 1
fi
if [[ ! -d node_modules/@playwright/test ]]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
node bench/lab_page_bench.mjs
