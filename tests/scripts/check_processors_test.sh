#!/usr/bin/env bash
# Runs scripts/check_processors.sh with stand_in.sh first on the PATH as qemu-x86_64, qemu-aarch64
# and node, running this build's programs natively, and checks its verdict for one mode:
#   check_processors_test.sh CHECK_SCRIPT BUILD_DIR MODE
#   nehalem_same          must pass
#   nehalem_changed_byte  must fail on that one chart.png alone
#   nehalem_failing_tests must fail because the emulated simulation tests failed, although every
#                         output is the same
#   other_same            (aarch64 and wasm) must pass
#   other_changed_byte    must fail on the first chart.png of aarch64 alone
#   no_wasm               without the WebAssembly programs, must report the side as skipped and
#                         end with 77, although the other sides agree
set -uo pipefail
check="$1"
build="$(cd "$2" && pwd)"
mode="$3"
cases=25  # the rows of the check's table

# Expected: the sides, exit status, how many runs are the same, how many differ, a line of the
# report.
case "$mode" in
  nehalem_same) expected=(nehalem 0 "$cases" 0 '^passed: +simulation_test') ;;
  nehalem_changed_byte)
    expected=(nehalem 1 $((cases - 1)) 1 '^different: rlc-plot --span 30 \(files\) on nehalem \(chart\.png\)$')
    ;;
  nehalem_failing_tests) expected=(nehalem 1 "$cases" 0 '^failed: +simulation_test \(nehalem\)$') ;;
  other_same) expected=("aarch64 wasm" 0 $((2 * cases)) 0 '^same: +rlc-sweep .* on wasm$') ;;
  other_changed_byte)
    expected=("aarch64 wasm" 1 $((2 * cases - 1)) 1
      '^different: rlc-plot --span 30 \(files\) on aarch64 \(chart\.png\)$')
    ;;
  no_wasm) expected=("aarch64 wasm" 77 "$cases" 0 '^SKIP: wasm, for want of .*/rlc-plot\.js$') ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/path" "$work/aarch64" "$work/wasm" "$work/state"
ln -s "$build/src/cli/rlc_plot/rlc-plot" "$work/aarch64/rlc-plot"
ln -s "$build/src/cli/rlc_sweep/rlc-sweep" "$work/aarch64/rlc-sweep"
if [ "$mode" != no_wasm ]; then
  ln -s "$build/src/cli/rlc_plot/rlc-plot" "$work/wasm/rlc-plot.js"
  ln -s "$build/src/cli/rlc_sweep/rlc-sweep" "$work/wasm/rlc-sweep.js"
fi
for tool in qemu-x86_64 qemu-aarch64 node; do
  ln -s "$(cd "$(dirname "$0")" && pwd)/stand_in.sh" "$work/path/$tool"
done

status=0
read -r -a sides <<<"${expected[0]}"
PATH="$work/path:$PATH" STAND_IN_MODE="${mode#*_}" STAND_IN_STATE="$work/state" \
  RLC_AARCH64_BIN="$work/aarch64" RLC_WASM_BIN="$work/wasm" "$check" "$build" "${sides[@]}" \
  >"$work/report" 2>&1 || status=$?
cat "$work/report"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
[ "$status" = "${expected[1]}" ] || fail "exit status $status, expected ${expected[1]}"
same="$(grep -ac '^same:' "$work/report")"
[ "$same" = "${expected[2]}" ] || fail "$same runs are the same, expected ${expected[2]}"
differing="$(grep -ac '^different:' "$work/report")"
[ "$differing" = "${expected[3]}" ] || fail "$differing runs differ, expected ${expected[3]}"
grep -aqE "${expected[4]}" "$work/report" || fail "no line of the report matches ${expected[4]}"
exit "$failed"
