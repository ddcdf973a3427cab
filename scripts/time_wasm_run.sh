#!/usr/bin/env bash
# Times a whole run natively and as WebAssembly under node, one after the other, and prints both
# and their ratio. The run is BM_RunSimulation's (the start values over 30 s into one reused
# canvas), timed by rlc-run-timing (bench/run_timing.cpp), which each build makes.
#   scripts/time_wasm_run.sh [RUNS [NATIVE_BUILD [WASM_BUILD]]]
# RUNS timed runs on each side (500); NATIVE_BUILD a configured native build (build/release), on
# the x87 unless it forces the software type; WASM_BUILD the one of scripts/build_wasm.sh
# (build/wasm). rlc-run-timing is brought up to date in both first.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-500}"
native="${2:-build/release}"
wasm="${3:-build/wasm}"
# emscripten's JavaScript tools need acorn, should the wasm side be linked again.
export NODE_PATH=/usr/share/nodejs

for build in "$native" "$wasm"; do
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    echo "time_wasm_run.sh: $build is not a configured build" >&2
    exit 2
  fi
  cmake --build "$build" --target rlc-run-timing >/dev/null
done

native_result="$("$native/rlc-run-timing" "$runs")"
wasm_result="$(node "$wasm/bin/rlc-run-timing.js" "$runs")"
read -r native_median native_fastest native_peak <<<"$native_result"
read -r wasm_median wasm_fastest wasm_peak <<<"$wasm_result"
# Both sides must have run the same run, to the last bit of its peak.
if [[ "$native_peak" != "$wasm_peak" ]]; then
  echo "time_wasm_run.sh: the peaks differ: native $native_peak, wasm $wasm_peak" >&2
  exit 1
fi

echo "A whole run, span 30, peak $native_peak: median of $runs runs (fastest)"
printf '  native          %10.1f us  (%.1f)\n' "$native_median" "$native_fastest"
printf '  wasm under node %10.1f us  (%.1f)\n' "$wasm_median" "$wasm_fastest"
awk -v w="$wasm_median" -v n="$native_median" 'BEGIN { printf "  wasm / native   %10.2f\n", w / n }'
