#!/usr/bin/env bash
# Fuzzes the reading of number field texts, the text of an error report and the software extended
# type against the x87, each for a bounded time: scripts/fuzz.sh [SECONDS [CMAKE_OPTION...]],
# SECONDS per target (default 60), the options added to the configure call. Needs what the build
# needs plus clang with its libFuzzer runtime (Debian: clang, libclang-rt-14-dev). Each corpus
# grows in fuzz-corpus/<target>; a crashing input is written to build-fuzz/ and the script fails.
set -euo pipefail
seconds="${1:-60}"
if [ "$#" -gt 0 ]; then shift; fi
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-fuzz"
targets=(field_conversion error_report_text extended)

# A build of its own: the fuzzer's instrumentation goes into every library it links.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DRLC_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF "$@"
cmake --build "$out" --target "${targets[@]/%/_fuzzer}" -j "$(nproc)"

for target in "${targets[@]}"; do
  corpus="$root/fuzz-corpus/$target"
  log="$out/${target}_fuzzer.log"
  mkdir -p "$corpus"
  status=0
  (cd "$out" && "./fuzz/${target}_fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    "$corpus" "$root/fuzz/seeds/$target") >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log"
    echo "fuzzing ${target}_fuzzer failed (exit $status); full log: $log" >&2
    exit 1
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  echo "${target}_fuzzer: ${runs:-unknown} executions in ${seconds} s, no failure"
done
