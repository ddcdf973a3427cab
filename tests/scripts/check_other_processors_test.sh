#!/usr/bin/env bash
# Runs scripts/check_other_processors.sh with stand-ins for qemu-aarch64 and node first on the PATH,
# which run this build's programs natively, and checks its verdict for one mode:
#   check_other_processors_test.sh CHECK_SCRIPT BUILD_DIR MODE
# same must pass; changed_byte, where the stand-in for qemu-aarch64 changes one byte of the first
# chart.png, must fail on that file alone; no_wasm, without the WebAssembly programs, must report
# the side as skipped and end with 77, although the other sides agree.
set -uo pipefail
check="$1"
build="$(cd "$2" && pwd)"
mode="$3"

# Expected: exit status, how many runs are the same, how many differ, a line of the report.
case "$mode" in
  same) expected=(0 18 0 '^same: +rlc-sweep .* on wasm$') ;;
  changed_byte) expected=(1 17 1 '^different: rlc-plot --span 30 on aarch64 \(chart\.png\)$') ;;
  no_wasm) expected=(77 9 0 '^SKIP: wasm, for want of .*/rlc-plot\.js$') ;;
  *)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/path" "$work/aarch64" "$work/wasm"
ln -s "$build/src/cli/rlc_plot/rlc-plot" "$work/aarch64/rlc-plot"
ln -s "$build/src/cli/rlc_sweep/rlc-sweep" "$work/aarch64/rlc-sweep"
if [ "$mode" != no_wasm ]; then
  ln -s "$build/src/cli/rlc_plot/rlc-plot" "$work/wasm/rlc-plot.js"
  ln -s "$build/src/cli/rlc_sweep/rlc-sweep" "$work/wasm/rlc-sweep.js"
fi
# Both stand-ins drop their own options and run the program natively; mkdir succeeds once, so
# exactly one file of the whole check changes.
for tool in qemu-aarch64 node; do
  cat >"$work/path/$tool" <<EOF
#!/bin/sh
while [ "\${1#-}" != "\$1" ]; do shift; done
status=0
"\$@" || status=\$?
if [ "$mode" = changed_byte ] && [ "$tool" = qemu-aarch64 ] && [ -f chart.png ] &&
  mkdir "$work/changed" 2>/dev/null; then
  byte=\$(od -An -tu1 -j 100 -N 1 chart.png | tr -d ' ')
  printf "\$(printf '\\\\%03o' \$((byte ^ 1)))" | dd of=chart.png bs=1 seek=100 conv=notrunc 2>/dev/null
fi
exit "\$status"
EOF
  chmod +x "$work/path/$tool"
done

status=0
PATH="$work/path:$PATH" "$check" "$build" "$work/aarch64" "$work/wasm" >"$work/report" 2>&1 ||
  status=$?
cat "$work/report"

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
[ "$status" = "${expected[0]}" ] || fail "exit status $status, expected ${expected[0]}"
same="$(grep -c '^same:' "$work/report")"
[ "$same" = "${expected[1]}" ] || fail "$same runs are the same, expected ${expected[1]}"
differing="$(grep -c '^different:' "$work/report")"
[ "$differing" = "${expected[2]}" ] || fail "$differing runs differ, expected ${expected[2]}"
grep -qE "${expected[3]}" "$work/report" || fail "no line of the report matches ${expected[3]}"
exit "$failed"
