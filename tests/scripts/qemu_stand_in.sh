#!/bin/sh
# Stands in for qemu-x86_64 in check_baseline_cpu_test.sh: called as "qemu-x86_64 -cpu MODEL
# PROGRAM [ARGUMENT...]", it runs PROGRAM natively, as STAND_IN_MODE says:
#   no_avx2       the simulation tests print what GoogleTest prints for skipped quick-step tests,
#                 as on a processor without AVX2 and FMA; the programs run as they are
#   changed_byte  as no_avx2, and the first chart.png written has one byte changed
#   avx2          everything runs natively, on this processor with AVX2 and FMA
# STAND_IN_STATE names a folder that remembers the change across calls.
set -u
[ "$1" = -cpu ] && shift 2

if [ "$STAND_IN_MODE" != avx2 ] && [ "$(basename "$1")" = simulation_test ]; then
  echo "[ RUN      ] QuickSteps.StandIn"
  echo "[  SKIPPED ] QuickSteps.StandIn (0 ms)"
  exit 0
fi

status=0
"$@" || status=$?
# mkdir succeeds once, so exactly one file of the whole check changes.
if [ "$STAND_IN_MODE" = changed_byte ] && [ -f chart.png ] &&
  mkdir "$STAND_IN_STATE/changed" 2>/dev/null; then
  byte=$(od -An -tu1 -j 100 -N 1 chart.png | tr -d ' ')
  # shellcheck disable=SC2059 # the format is the octal escape of the new byte
  printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of=chart.png bs=1 seek=100 conv=notrunc 2>/dev/null
fi
exit "$status"
