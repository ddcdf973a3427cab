#!/usr/bin/env bash
# Fuzzes the reading of number field texts for a bounded time: scripts/fuzz.sh [seconds] (default 60).
# Needs what the build needs plus clang with its libFuzzer runtime (Debian: clang,
# libclang-rt-14-dev). The corpus grows in fuzz-corpus/field_conversion; a crashing input is
# written to build-fuzz/ and the script fails.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
corpus="$root/fuzz-corpus/field_conversion"
mkdir -p "$out" "$corpus"

# A build of its own: the fuzzer's instrumentation goes into every library it links.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DRLC_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$out" --target field_conversion_fuzzer -j "$(nproc)"

log="$out/field_conversion_fuzzer.log"
status=0
(cd "$out" && ./fuzz/field_conversion_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
  "$corpus" "$root/fuzz/seeds") >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log"
  echo "fuzzing failed (exit $status); full log: $log" >&2
  exit "$status"
fi
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
echo "field_conversion_fuzzer: ${runs:-unknown} executions in ${seconds} s, no failure"
