#!/usr/bin/env bash
# Runs the checks on X (ctest's tests named *_on_x) of several build folders at the same time, as
# two test commands on one machine do, ROUNDS times over; every run must pass. Each check has an
# Xvfb display, a home and a runtime folder of its own, so none may disturb another.
#   scripts/check_x_tests_at_once.sh ROUNDS BUILD_DIR BUILD_DIR...
set -uo pipefail
if [[ "$#" -lt 3 ]]; then
  echo "usage: $0 ROUNDS BUILD_DIR BUILD_DIR..." >&2
  exit 2
fi
rounds="$1"
shift
builds=("$@")
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
failed=0
for ((round = 1; round <= rounds; round++)); do
  pids=()
  for index in "${!builds[@]}"; do
    ctest --test-dir "${builds[$index]}" -R '_on_x$' -j 3 --output-on-failure \
      >"$logs/$index.log" 2>&1 &
    pids+=("$!")
  done
  for index in "${!builds[@]}"; do
    if ! wait "${pids[$index]}"; then
      failed=1
      echo "round $round: the checks on X of ${builds[$index]} failed:"
      cat "$logs/$index.log"
    fi
  done
done
if [[ "$failed" == 0 ]]; then
  echo "the checks on X of ${#builds[@]} build folders passed $rounds times at once"
fi
exit "$failed"
