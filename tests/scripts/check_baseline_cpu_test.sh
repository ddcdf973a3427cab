#!/usr/bin/env bash
# Runs scripts/check_baseline_cpu.sh with qemu_stand_in.sh first on the PATH as qemu-x86_64, and
# checks its verdict for one of the stand-in's modes:
#   check_baseline_cpu_test.sh CHECK_SCRIPT BUILD_DIR MODE
# no_avx2 must pass; changed_byte must fail on that one file alone; avx2 must fail because the
# quick-step tests ran, although every output is the same.
set -uo pipefail
check="$1"
build="$2"
mode="$3"

# Expected: exit status, whether simulation_test passes, how many runs differ, a line of the report.
case "$mode" in
  no_avx2) expected=(0 yes 0 '^same: +rlc-sweep') ;;
  changed_byte) expected=(1 yes 1 '^different: .* \(chart\.png\)$') ;;
  avx2) expected=(1 no 0 '^failed: .*quick-step tests ran on Nehalem instead of skipping') ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac
if [ "$mode" = avx2 ] && ! { grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo; }; then
  echo "SKIP: needs AVX2 and FMA: the native run stands for an emulated processor that has them"
  exit 77
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
ln -s "$(cd "$(dirname "$0")" && pwd)/qemu_stand_in.sh" "$work/bin/qemu-x86_64"
status=0
PATH="$work/bin:$PATH" STAND_IN_MODE="$mode" STAND_IN_STATE="$work" "$check" "$build" \
  >"$work/report" 2>&1 || status=$?
cat "$work/report"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
[ "$status" = "${expected[0]}" ] || fail "exit status $status, expected ${expected[0]}"
passed=no
grep -qE '^passed: +simulation_test' "$work/report" && passed=yes
[ "$passed" = "${expected[1]}" ] || fail "simulation_test passed: $passed, expected ${expected[1]}"
differing="$(grep -c '^different:' "$work/report")"
[ "$differing" = "${expected[2]}" ] || fail "$differing runs differ, expected ${expected[2]}"
grep -qE "${expected[3]}" "$work/report" || fail "no line of the report matches ${expected[3]}"
exit "$failed"
