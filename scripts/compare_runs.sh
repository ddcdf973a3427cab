# shellcheck shell=bash disable=SC2034 # failed is the caller's
# Sourced by the checks that run rlc-plot and rlc-sweep natively and somewhere else (an emulated
# processor, a WebAssembly engine) and ask for the same results: check_baseline_cpu.sh and
# check_other_processors.sh. Each run writes table.csv and chart.png in a directory of its own, so
# relative output paths name different files. The caller sets failed=0, and may set runner_notice
# to a pattern of the lines that an emulator itself writes on standard error.

# run_side DIR COMMAND...: runs COMMAND in DIR, which it creates, and keeps there its standard
# output, standard error and exit status.
run_side() {
  local dir="$1"
  shift
  mkdir -p "$dir"
  local status=0
  (cd "$dir" && "$@" >stdout 2>stderr.raw) || status=$?
  echo "$status" >"$dir/status"
  if [ -n "${runner_notice:-}" ]; then
    grep -v "$runner_notice" "$dir/stderr.raw" >"$dir/stderr"
  else
    cp "$dir/stderr.raw" "$dir/stderr"
  fi
}

# same_results REFERENCE OTHER DESCRIPTION: compares two runs of run_side, named by their
# directories: standard output, standard error, exit status, table.csv and chart.png, byte for
# byte. Prints "same:" or "different:" with DESCRIPTION and the differences, and sets failed=1 on
# a difference.
same_results() {
  local reference="$1" other="$2" description="$3"
  local ref_name other_name
  ref_name="$(basename "$reference")"
  other_name="$(basename "$other")"
  local part differing=() report=""
  for part in stdout stderr status table.csv chart.png; do
    # A file neither run wrote is the same.
    [ -e "$reference/$part" ] || [ -e "$other/$part" ] || continue
    local lines
    if [ "$part" = chart.png ]; then
      lines="$(cmp "$reference/$part" "$other/$part" 2>&1)" && continue
      differing+=("$part")
      report+="$lines"$'\n'
      continue
    fi
    lines="$(diff -u --label "$ref_name $part" --label "$other_name $part" \
      "$reference/$part" "$other/$part" 2>&1)" && continue
    differing+=("$part")
    report+="$(head -n 20 <<<"$lines")"$'\n'
    local more=$(($(wc -l <<<"$lines") - 20))
    [ "$more" -le 0 ] || report+="... $more more lines of the $part diff"$'\n'
  done
  if [ "${#differing[@]}" -eq 0 ]; then
    echo "same:      $description"
    return
  fi
  failed=1
  echo "different: $description (${differing[*]})"
  printf '%s' "$report"
}
