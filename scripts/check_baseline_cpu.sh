#!/usr/bin/env bash
# Runs the simulation tests, rlc-plot and rlc-sweep on an emulated processor without AVX2 and FMA
# and natively: the quick steps must not change a single bit of any result. The emulated run of
# the simulation tests must skip every quick-step test, the proof that the quick steps were off.
#   scripts/check_baseline_cpu.sh BUILD_DIR
# qemu-x86_64 is the first on the PATH.
# Exit status: 0 all the same, 1 a failure or a difference, 2 unusable call,
# 77 skipped because qemu-x86_64 is missing.
set -uo pipefail

if [ "$#" -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build="$(cd "$1" && pwd)" || exit 2
tests="$build/tests/simulation/simulation_test"
plot="$build/src/cli/rlc_plot/rlc-plot"
sweep="$build/src/cli/rlc_sweep/rlc-sweep"
for binary in "$tests" "$plot" "$sweep"; do
  if [ ! -x "$binary" ]; then
    echo "missing $binary; build the targets simulation_test, rlc-plot and rlc-sweep first" >&2
    exit 2
  fi
done

if ! qemu_program="$(command -v qemu-x86_64)"; then
  echo "SKIP: needs qemu-x86_64 (Debian package qemu-user)"
  exit 77
fi
# Nehalem has SSE4.2 but neither AVX2 nor FMA, so the quick steps stay off.
qemu=("$qemu_program" -cpu Nehalem)
# qemu's notices about its emulated model are no output of ours.
qemu_notice="^qemu-x86_64: warning: TCG doesn't support requested feature"

if ! grep -qw avx2 /proc/cpuinfo || ! grep -qw fma /proc/cpuinfo; then
  echo "note: this processor lacks AVX2 or FMA, so the native runs take no quick steps either"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# shellcheck source=scripts/compare_runs.sh
. "$(dirname "$0")/compare_runs.sh"
runner_notice="$qemu_notice"

run_both() {
  local case_dir="$1"
  shift
  run_side "$case_dir/native" "$@"
  run_side "$case_dir/qemu" "${qemu[@]}" "$@"
}

# The exit status counts, and that the emulated run skipped every quick-step test (the suites whose
# names hold "QuickStep"): had one run, the emulated processor had AVX2 and FMA, so both sides took
# quick steps and their sameness proves nothing.
check_tests() {
  local case_dir="$work/tests"
  run_both "$case_dir" "$tests"
  local side bad=()
  for side in native qemu; do
    [ "$(cat "$case_dir/$side/status")" = 0 ] || bad+=("$side")
  done
  local emulated="$case_dir/qemu/stdout" quick skipped
  quick="$(grep -cE '^\[ RUN      \] [^ ]*QuickStep' "$emulated")"
  skipped="$(grep -cE '^\[  SKIPPED \] [^ ]*QuickStep[^ ]* \(' "$emulated")"
  if [ "${#bad[@]}" -eq 0 ] && [ "$quick" -gt 0 ] && [ "$skipped" -eq "$quick" ]; then
    echo "passed:    simulation_test, natively and on Nehalem, which skipped all $quick quick-step tests"
    return
  fi
  failed=1
  if [ "$quick" -eq 0 ]; then
    echo "failed:    simulation_test ran no quick-step test on Nehalem, so nothing shows the" \
      "quick steps were off there"
  elif [ "$skipped" -ne "$quick" ]; then
    echo "failed:    $((quick - skipped)) of $quick quick-step tests ran on Nehalem instead of" \
      "skipping: the emulated processor has AVX2 and FMA, so both sides took quick steps"
  fi
  [ "${#bad[@]}" -eq 0 ] || echo "failed:    simulation_test (${bad[*]})"
  for side in "${bad[@]}"; do
    echo "--- $side run, exit status $(cat "$case_dir/$side/status"), last lines:"
    tail -n 30 "$case_dir/$side/stdout" "$case_dir/$side/stderr"
  done
}

# Both runs must end as expected, else two equal failures would pass as the same result. The
# program writes table.csv and chart.png.
check_program() {
  local name="$1" expected="$2" program="$3"
  shift 3
  local label
  label="$(basename "$program")"
  local case_dir="$work/$label-$name"
  run_both "$case_dir" "$program" "$@" --csv table.csv --png chart.png
  local status
  status="$(cat "$case_dir/native/status")"
  if [ "$status" != "$expected" ]; then
    failed=1
    echo "failed:    $label $* exits with $status natively, not $expected"
    cat "$case_dir/native/stderr"
    return
  fi
  same_results "$case_dir/native" "$case_dir/qemu" "$label $*"
}

check_tests
check_program span30 0 "$plot" --span 30
check_program span201 0 "$plot" --span 201
check_program negative-period 0 "$plot" --T -5 --span 30
check_program fault 3 "$plot" --L 1e-4 --C 1e-4
# The first points take no peak; the log scale's logarithm and exponential are the program's own;
# the last sweep's runs all fault.
check_program sweep 0 "$sweep" --span 30 --from 0.05 --to 0.5 --points 12 --threads 2
check_program sweep-log 0 "$sweep" --span 30 --from 0.05 --to 0.5 --points 12 --log --threads 2
check_program sweep-fault 0 "$sweep" --L 1e-4 --C 1e-4 --from 0.05 --to 0.5 --points 3
exit "$failed"
