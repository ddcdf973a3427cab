#!/usr/bin/env bash
# Started without a display, the window program says so in one line and exits 1, whether DISPLAY
# is unset or names no server.
#   no_display.sh RLC_CIRCUIT
set -uo pipefail
program="$1"
expected="rlc-circuit: cannot open a display (set DISPLAY, or run it under xvfb-run)"
failed=0
for display in unset ":3917"; do
  if [ "$display" = unset ]; then
    output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)"
  else
    output="$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1)"
  fi
  status=$?
  if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    echo "DISPLAY $display: status $status, output:" >&2
    printf '%s\n' "$output" >&2
    failed=1
  fi
done
exit "$failed"
