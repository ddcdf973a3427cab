#!/bin/sh
# Runs a command inside a private session bus, which starts the accessibility bus on demand, with
# a runtime folder and a home of its own: the accessibility bus puts its socket in the runtime
# folder, so two runs at the same time share no bus, and no settings or caches either. Exits with
# the command's status, or 77 (skipped) when dbus-run-session or the command is missing.
# Usage: with_private_bus.sh COMMAND [ARGUMENT...]
set -u

for tool in dbus-run-session "$1"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: needs $tool"
    exit 77
  fi
done
session=$(mktemp -d) || exit 1
mkdir -m 700 "$session/runtime" "$session/home" || exit 1
status=0
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
  HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" dbus-run-session -- "$@" || status=$?
rm -rf "$session"
exit "$status"
