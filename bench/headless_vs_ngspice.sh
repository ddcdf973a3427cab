#!/usr/bin/env bash
# The whole headless path against a circuit simulator on the same 12,000-point transient: a run of
# `rlc-plot --span 30` writing its PNG and CSV, and `ngspice -b` on the same series circuit writing
# its raw file. The two alternate; the median of each gives the ratio.
#   bench/headless_vs_ngspice.sh RLC_PLOT [RUNS]   (Debian package ngspice; default 41 runs each)
set -euo pipefail
plot="$1"
runs="${2:-41}"
command -v ngspice >/dev/null || { echo "needs ngspice (Debian package ngspice)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# U0 = 2 with the phase of sin(wt + pi), T = 5 s, R = 1, L = 1, C = 1 charged to 2 V.
cat >"$work/rlc.cir" <<'NETLIST'
series RLC driven by a sine
V1 1 0 SIN(0 2 0.2 0 0 180)
R1 1 2 1
L1 2 3 1
C1 3 0 1 IC=2
.tran 0.0025 30 0 0.0025 UIC
.end
NETLIST

# Bash's own clock: a `date` process around every run would add its start-up to both sides.
nanoseconds() {
  local now="${EPOCHREALTIME/./}"
  echo $((10#$now * 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/plot.times"
: >"$work/spice.times"
for ((k = 0; k < runs; ++k)); do
  start=$(nanoseconds)
  "$plot" --span 30 --png "$work/plot.png" --csv "$work/trace.csv" >/dev/null
  echo $(($(nanoseconds) - start)) >>"$work/plot.times"
  start=$(nanoseconds)
  ngspice -b -r "$work/rlc.raw" "$work/rlc.cir" >/dev/null 2>&1
  echo $(($(nanoseconds) - start)) >>"$work/spice.times"
done
plot_median=$(median <"$work/plot.times")
spice_median=$(median <"$work/spice.times")
awk -v p="$plot_median" -v s="$spice_median" -v n="$runs" 'BEGIN {
  printf "rlc-plot %.2f ms, ngspice -b %.2f ms (medians of %d runs each): ratio %.2fx\n",
         p / 1e6, s / 1e6, n, p / s }'
