#!/usr/bin/env bash
# Runs rlc-plot and rlc-sweep natively and on other sides, and requires the same bits from each:
# standard output, standard error, exit status, the files left in the folder, CSV and PNG bytes.
#   scripts/check_processors.sh NATIVE_BUILD SIDE...
# NATIVE_BUILD is a native build folder (build/release). Each SIDE is one of
#   nehalem  the native programs under qemu-x86_64 -cpu Nehalem, a baseline x86-64 processor
#            (no AVX2, no FMA); the simulation tests run there too and must pass
#   aarch64  the programs of scripts/build_aarch64.sh under qemu-aarch64 ($RLC_AARCH64_BIN,
#            default build/aarch64/bin)
#   wasm     the programs of scripts/build_wasm.sh under node ($RLC_WASM_BIN, default
#            build/wasm/bin: rlc-plot.js and rlc-sweep.js)
# The cases are one table, the same for every side: runs that write their files, a fault, a field
# text on a rounding boundary, sweeps, and how the programs meet the system: a FIFO, a terminal
# under script (and the progress line on a narrow one), a log appended to through /dev/stdout and
# /dev/fd/3, each ending signal, a closed pipe, a closed standard output, names that are not UTF-8,
# a symbolic link loop and a name too long for the system. qemu-x86_64, qemu-aarch64 and node
# are the first on the PATH.
# Exit status: 0 all the same, 1 a failure or a difference, 2 unusable call, 77 a side skipped
# for want of its tool or its programs (the sides that ran are the same).
set -uo pipefail

if [ "$#" -lt 2 ]; then
  echo "usage: $0 NATIVE_BUILD SIDE... (SIDE: nehalem, aarch64, wasm)" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
native_build="$(cd "$1" && pwd)" || exit 2
shift
aarch64_bin="$(realpath -m "${RLC_AARCH64_BIN:-$root/build/aarch64/bin}")"
wasm_bin="$(realpath -m "${RLC_WASM_BIN:-$root/build/wasm/bin}")"
simulation_tests="$native_build/tests/simulation/simulation_test"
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

# add_side NAME TOOL PACKAGE PLOT SWEEP RUNNER...: the side runs the programs PLOT and SWEEP
# through RUNNER, whose program TOOL comes with the Debian package PACKAGE.
add_side() {
  local name="$1" tool="$2" package="$3" plot="$4" sweep="$5"
  shift 5
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $name, for want of $tool (Debian package $package; scripts/setup.sh installs it)"
    skipped=1
    return
  fi
  local program
  for program in "$plot" "$sweep"; do
    if [ ! -f "$program" ]; then
      echo "SKIP: $name, for want of $program"
      skipped=1
      return
    fi
  done
  path[$name/rlc-plot]="$plot"
  path[$name/rlc-sweep]="$sweep"
  sides+=("$name")
  runner[$name]="$*"
}
check_nehalem=0
for side in "$@"; do
  case "$side" in
    nehalem)
      if [ ! -x "$simulation_tests" ]; then
        echo "missing $simulation_tests; build simulation_test first" >&2
        exit 2
      fi
      add_side nehalem qemu-x86_64 qemu-user "${path[native/rlc-plot]}" \
        "${path[native/rlc-sweep]}" qemu-x86_64 -cpu Nehalem
      [ "${sides[-1]}" != nehalem ] || check_nehalem=1
      ;;
    aarch64)
      add_side aarch64 qemu-aarch64 qemu-user "$aarch64_bin/rlc-plot" "$aarch64_bin/rlc-sweep" \
        qemu-aarch64
      ;;
    wasm) add_side wasm node nodejs "$wasm_bin/rlc-plot.js" "$wasm_bin/rlc-sweep.js" node ;;
    *)
      echo "unknown side $side (nehalem, aarch64, wasm)" >&2
      exit 2
      ;;
  esac
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
# shellcheck source=scripts/compare_runs.sh
. "$root/scripts/compare_runs.sh"
# qemu's notices about its emulated model are no output of ours.
runner_notice="^qemu-x86_64: warning: TCG doesn't support requested feature"

# The tests pass on both sides: the lines and the quick steps they check give the same bits on a
# processor that has none of the native one's later instructions.
check_simulation_tests() {
  local case_dir="$work/tests"
  run_side "$case_dir/native" plain "$simulation_tests"
  run_side "$case_dir/nehalem" plain qemu-x86_64 -cpu Nehalem "$simulation_tests"
  local side bad=()
  for side in native nehalem; do
    [ "$(cat "$case_dir/$side/status")" = 0 ] || bad+=("$side")
  done
  if [ "${#bad[@]}" -eq 0 ]; then
    echo "passed:    simulation_test, natively and on Nehalem"
    return
  fi
  failed=1
  echo "failed:    simulation_test (${bad[*]})"
  for side in "${bad[@]}"; do
    echo "--- $side run, exit status $(cat "$case_dir/$side/status"), last lines:"
    tail -n 30 "$case_dir/$side/stdout" "$case_dir/$side/stderr"
  done
}

# check NAME EXPECTED HOW PROGRAM ARGUMENT...: every side runs PROGRAM as HOW says (run_side);
# the native run must end with status EXPECTED, else two equal failures would pass as the same
# result.
check() {
  local name="$1" expected="$2" how="$3" program="$4"
  shift 4
  local case_dir="$work/$name" side
  for side in "${sides[@]}"; do
    local -a prefix=()
    read -r -a prefix <<<"${runner[$side]}"
    run_side "$case_dir/$side" "$how" "${prefix[@]}" "${path[$side/$program]}" "$@"
  done
  local status
  status="$(cat "$case_dir/native/status")"
  if [ "$status" != "$expected" ]; then
    failed=1
    echo "failed:    $program $* ($how) exits with $status natively, not $expected"
    cat "$case_dir/native/stderr"
    return
  fi
  for side in "${sides[@]:1}"; do
    same_results "$case_dir/native" "$case_dir/$side" "$program $* ($how) on $side"
  done
}

[ "$check_nehalem" = 0 ] || check_simulation_tests
long_sweep=(--span 30 --from 0.05 --to 0.5 --points 100000 --threads 2)
check span30 0 files rlc-plot --span 30
check span201 0 files rlc-plot --span 201
check negative-period 0 files rlc-plot --T -5 --span 30
# The run diverges and faults in its seventh step, with six states plotted.
check fault 3 files rlc-plot --L 1e-4 --C 1e-4
# The initial slope -U0/L overflows before the axes are drawn: the plot stays blank.
check fault-at-start 3 files rlc-plot --L 1e-310
# 1 + 2^-53 and a little: a double would round up to the next one, while the extended value is
# 1 + 2^-53 exactly and is stored as 1, ties to even.
check boundary-text 0 files rlc-plot --U0 1.00000000000000011102230246251566 --span 30
# The first points take no peak; the log scale's logarithm and exponential are the program's own;
# the last sweep's runs all fault.
check sweep 0 files rlc-sweep --span 30 --from 0.05 --to 0.5 --points 12 --threads 2
check sweep-log 0 files rlc-sweep --span 30 --from 0.05 --to 0.5 --points 12 --log --threads 2
check sweep-fault 0 files rlc-sweep --L 1e-4 --C 1e-4 --from 0.05 --to 0.5 --points 3
check fifo 0 fifo rlc-plot --span 30
check terminal 0 terminal rlc-plot --span 3 --csv /dev/tty --png chart.png
check terminal-stdout 0 terminal rlc-plot --span 3 --csv /dev/stdout --png chart.png
# The progress line at the end tells all points done and no time left, the same on every side:
# fitted to 20 columns it leaves out the bar and the rate.
check narrow-terminal 0 narrow-terminal rlc-sweep --span 3 --from 0.1 --to 0.2 --points 2 \
  --csv table.csv
check appended 0 appended rlc-plot --span 3 --csv /dev/stdout --png chart.png
check descriptor 0 descriptor rlc-plot --span 3 --csv /dev/fd/3 --png chart.png
check sigint 130 SIGINT rlc-sweep "${long_sweep[@]}"
check sigterm 143 SIGTERM rlc-sweep "${long_sweep[@]}"
check sighup 129 SIGHUP rlc-sweep "${long_sweep[@]}"
check sigint-at-fifo 130 SIGINT-at-fifo rlc-plot --span 30
check closed-pipe 141 closed-pipe rlc-plot --span 30 --csv /dev/stdout --png chart.png
check closed-stdout 1 closed-stdout rlc-plot --span 3
check not-utf8-names 0 plain rlc-plot --span 3 --csv $'caf\xe9.csv' --png $'caf\xe8.png'
check not-utf8-value 2 plain rlc-plot --R $'\xff\xfe'
check link-loop 1 link-loop rlc-plot --span 3
check name-too-long 1 plain rlc-plot --span 3 --csv "$(printf 'n%.0s' {1..300}).csv"

if [ "$failed" = 0 ] && [ "$skipped" = 1 ]; then
  exit 77
fi
exit "$failed"
