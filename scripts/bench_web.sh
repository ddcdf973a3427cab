#!/usr/bin/env bash
# The web page's speed beside the native program's, in headless Chromium (/usr/bin/chromium): a RUN
# from the click to its pixels against rlc-bench's BM_RunSimulation, redraws per second while the
# time span is dragged, the page's size as served and its start with an empty cache. It needs the
# optimised build's rlc-bench, build/web (scripts/build_wasm.sh) and the npm packages; the paths
# can be changed with RLC_BENCH and RLC_WEB_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
bench="${RLC_BENCH:-build/release/bench/rlc-bench}"
web="${RLC_WEB_DIR:-build/web}"
if [[ ! -x "$bench" ]]; then
  echo "bench_web.sh: no $bench; cmake --build build/release --target rlc-bench" >&2
  exit 1
fi
if [[ ! -f "$web/index.html" ]]; then
  echo "bench_web.sh: no $web/index.html; run scripts/build_wasm.sh" >&2
  exit 1
fi
if [[ ! -d node_modules/@playwright/test ]]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi
node bench/web_page_bench.mjs
