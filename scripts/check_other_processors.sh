#!/usr/bin/env bash
# Runs rlc-plot and rlc-sweep natively, on 64-bit ARM under qemu-aarch64 and as WebAssembly under
# node, and requires the same bits from each: standard output, standard error, exit status, CSV and
# PNG bytes. The other sides compute in the software extended type, the native one on the x87.
#   scripts/check_other_processors.sh NATIVE_BUILD [AARCH64_BIN [WASM_BIN]]
# NATIVE_BUILD is a native build folder (build/release); AARCH64_BIN holds the programs of
# scripts/build_aarch64.sh (build/aarch64/bin), WASM_BIN those of scripts/build_wasm.sh
# (build/wasm/bin, rlc-plot.js and rlc-sweep.js). qemu-aarch64 and node are the first on the PATH.
# Exit status: 0 all the same, 1 a failure or a difference, 2 unusable call, 77 a side skipped
# for want of its tool or its programs (the sides that ran are the same).
set -uo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 3 ]; then
  echo "usage: $0 NATIVE_BUILD [AARCH64_BIN [WASM_BIN]]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
native_build="$(cd "$1" && pwd)" || exit 2
aarch64_bin="$(realpath -m "${2:-$root/build/aarch64/bin}")"
wasm_bin="$(realpath -m "${3:-$root/build/wasm/bin}")"
for program in rlc_plot/rlc-plot rlc_sweep/rlc-sweep; do
  if [ ! -x "$native_build/src/cli/$program" ]; then
    echo "missing $native_build/src/cli/$program; build rlc-plot and rlc-sweep first" >&2
    exit 2
  fi
done

# A side is a name, the runner its programs need (none natively) and the path of each program.
sides=(native)
declare -A runner=([native]="") path=(
  [native/rlc-plot]="$native_build/src/cli/rlc_plot/rlc-plot"
  [native/rlc-sweep]="$native_build/src/cli/rlc_sweep/rlc-sweep")
skipped=0

# add_side NAME TOOL PACKAGE BIN SUFFIX RUNNER...: the side runs BIN/rlc-plot$SUFFIX and
# BIN/rlc-sweep$SUFFIX through RUNNER, whose program TOOL comes with the Debian package PACKAGE.
add_side() {
  local name="$1" tool="$2" package="$3" bin="$4" suffix="$5"
  shift 5
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $name, for want of $tool (Debian package $package; scripts/setup.sh installs it)"
    skipped=1
    return
  fi
  local program
  for program in rlc-plot rlc-sweep; do
    if [ ! -f "$bin/$program$suffix" ]; then
      echo "SKIP: $name, for want of $bin/$program$suffix"
      skipped=1
      return
    fi
    path[$name/$program]="$bin/$program$suffix"
  done
  sides+=("$name")
  runner[$name]="$*"
}
add_side aarch64 qemu-aarch64 qemu-user "$aarch64_bin" "" qemu-aarch64
add_side wasm node nodejs "$wasm_bin" .js node

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
# shellcheck source=scripts/compare_runs.sh
. "$root/scripts/compare_runs.sh"

# check NAME EXPECTED PROGRAM ARGUMENT...: every side runs PROGRAM, writing table.csv and
# chart.png; the native run must end with status EXPECTED, else two equal failures would pass as
# the same result.
check() {
  local name="$1" expected="$2" program="$3"
  shift 3
  local case_dir="$work/$name" side
  for side in "${sides[@]}"; do
    local -a prefix=()
    read -r -a prefix <<<"${runner[$side]}"
    run_side "$case_dir/$side" "${prefix[@]}" "${path[$side/$program]}" "$@" \
      --csv table.csv --png chart.png
  done
  local status
  status="$(cat "$case_dir/native/status")"
  if [ "$status" != "$expected" ]; then
    failed=1
    echo "failed:    $program $* exits with $status natively, not $expected"
    cat "$case_dir/native/stderr"
    return
  fi
  for side in "${sides[@]:1}"; do
    same_results "$case_dir/native" "$case_dir/$side" "$program $* on $side"
  done
}

check span30 0 rlc-plot --span 30
check span201 0 rlc-plot --span 201
check negative-period 0 rlc-plot --T -5
# The run diverges and faults in its seventh step, with six states plotted.
check fault 3 rlc-plot --L 1e-4 --C 1e-4
# The initial slope -U0/L overflows before the axes are drawn: the plot stays blank.
check fault-at-start 3 rlc-plot --L 1e-310
# 1 + 2^-53 and a little: a double would round up to the next one, while the extended value is
# 1 + 2^-53 exactly and is stored as 1, ties to even.
check boundary-text 0 rlc-plot --U0 1.00000000000000011102230246251566 --span 30
# The first points take no peak; the log scale's logarithm and exponential are the program's own;
# the last sweep's runs all fault.
check sweep 0 rlc-sweep --span 30 --from 0.05 --to 0.5 --points 12
check sweep-log 0 rlc-sweep --span 30 --from 0.05 --to 0.5 --points 12 --log
check sweep-fault 0 rlc-sweep --L 1e-4 --C 1e-4 --from 0.05 --to 0.5 --points 3

if [ "$failed" = 0 ] && [ "$skipped" = 1 ]; then
  exit 77
fi
exit "$failed"
