#!/bin/sh
# Stands in for qemu-x86_64, qemu-aarch64 and node in check_processors_test.sh, as the name it is
# called by: it drops the tool's own options (-cpu MODEL included) and runs the program natively,
# as STAND_IN_MODE says:
#   same           everything runs as it is, but for qemu-x86_64 the simulation tests only print
#                  what GoogleTest prints for a passing test, as the native side runs them anyway
#   changed_byte   as same, and the first chart.png of the whole check has one byte changed
#   failing_tests  as same, but the simulation tests fail
# STAND_IN_STATE names a folder that remembers the change across calls. The program takes the
# stand-in's place (exec), so a signal sent to the run reaches it.
set -u
tool="$(basename "$0")"
[ "${1:-}" = -cpu ] && shift 2
while [ "${1#-}" != "$1" ]; do shift; done

if [ "$tool" = qemu-x86_64 ] && [ "$(basename "$1")" = simulation_test ]; then
  echo "[ RUN      ] QuickSteps.StandIn"
  if [ "$STAND_IN_MODE" = failing_tests ]; then
    echo "[  FAILED  ] QuickSteps.StandIn (0 ms)"
    exit 1
  fi
  echo "[       OK ] QuickSteps.StandIn (0 ms)"
  exit 0
fi

writes_chart=no
for word in "$@"; do
  [ "$word" != chart.png ] || writes_chart=yes
done
# mkdir succeeds once, so exactly one file of the whole check changes.
if [ "$STAND_IN_MODE" != changed_byte ] || [ "$writes_chart" = no ] ||
  ! mkdir "$STAND_IN_STATE/changed" 2>/dev/null; then
  exec "$@"
fi
status=0
"$@" || status=$?
byte=$(od -An -tu1 -j 100 -N 1 chart.png | tr -d ' ')
# shellcheck disable=SC2059 # the format is the octal escape of the new byte
printf "$(printf '\\%03o' $((byte ^ 1)))" | dd of=chart.png bs=1 seek=100 conv=notrunc 2>/dev/null
exit "$status"
