#!/bin/sh
# Runs a command inside a private session bus, which starts the accessibility bus on demand, with
# a runtime folder of its own: the accessibility bus puts its socket there, so two runs at the same
# time do not share one bus. Exits with the command's status, or 77 (skipped) when dbus-run-session
# or the command is missing.
# Usage: with_private_bus.sh COMMAND [ARGUMENT...]
set -u

for tool in dbus-run-session "$1"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: needs $tool"
    exit 77
  fi
done
runtime=$(mktemp -d) || exit 1
status=0
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@" || status=$?
rm -rf "$runtime"
exit "$status"
