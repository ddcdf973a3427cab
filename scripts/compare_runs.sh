# shellcheck shell=bash disable=SC2034 # failed is the caller's
# Sourced by check_processors.sh, which runs rlc-plot and rlc-sweep natively and somewhere else (an
# emulated processor, a WebAssembly engine) and asks for the same results. Each run writes its
# files in a directory of its own, so relative output paths name different files. The caller sets
# failed=0, and may set runner_notice to a pattern of the lines that an emulator itself writes on
# standard error.

# run_side DIR HOW COMMAND...: runs COMMAND in DIR, which it creates, and keeps there its standard
# output, standard error, exit status and the names of the files it left (files). HOW says how:
#   plain          as it is
#   files          writing --csv table.csv --png chart.png
#   fifo           as files, table.csv a FIFO that a reader empties into what is kept as table.csv
#   terminal       on a terminal of its own (script), which standard output keeps
#   narrow-terminal
#                  as terminal, 20 columns wide; standard output keeps the last line a carriage
#                  return began and what follows it, as the terminal shows them at the end
#   appended       standard output appended to a file that holds a line already
#   descriptor     descriptor 3 appended to table.csv, which holds a line already
#   SIGINT, SIGTERM, SIGHUP
#                  as files, sent the signal once both new files are there
#   SIGINT-at-fifo as files, chart.png a FIFO that nobody reads, sent SIGINT once the new CSV file
#                  is there and the program waits for a reader
#   closed-pipe    standard output a pipe whose reader leaves after 10 bytes
#   closed-stdout  standard output closed
#   link-loop      writing --csv table.csv, a symbolic link to itself
run_side() {
  local dir="$1" how="$2"
  shift 2
  mkdir -p "$dir"
  local status=0
  (
    cd "$dir" || exit 125
    case "$how" in
      plain) "$@" >stdout 2>stderr.raw ;;
      files) "$@" --csv table.csv --png chart.png >stdout 2>stderr.raw ;;
      fifo)
        mkfifo table.csv
        cat table.csv >received &
        local reader=$!
        "$@" --csv table.csv --png chart.png >stdout 2>stderr.raw
        local ran=$?
        # Lets the reader go should the program never have opened the FIFO.
        ! kill -0 "$reader" 2>/dev/null || true >table.csv
        wait "$reader"
        rm table.csv && mv received table.csv
        exit "$ran"
        ;;
      terminal) script -qec "$(printf '%q ' "$@")" /dev/null >stdout 2>stderr.raw </dev/null ;;
      narrow-terminal)
        script -qec "stty cols 20 && $(printf '%q ' "$@")" /dev/null >shown 2>stderr.raw </dev/null
        local ran=$?
        # How many lines came before the last one depends on how fast the side runs.
        tr '\r' '\n' <shown | tail -n 2 >stdout
        rm shown
        exit "$ran"
        ;;
      appended)
        printf 'a line before\n' >stdout
        "$@" >>stdout 2>stderr.raw
        ;;
      descriptor)
        printf 'a line before\n' >table.csv
        "$@" >stdout 2>stderr.raw 3>>table.csv
        ;;
      SIGINT | SIGTERM | SIGHUP | SIGINT-at-fifo)
        local signal="${how%-at-fifo}" new_files=2
        if [ "$how" = SIGINT-at-fifo ]; then
          mkfifo chart.png
          new_files=1
        fi
        # A shell without job control starts a background job with SIGINT ignored; the program
        # gets the signals as a terminal's shell hands them on.
        python3 -c 'import os, signal, sys
for number in (signal.SIGINT, signal.SIGQUIT): signal.signal(number, signal.SIG_DFL)
os.execvp(sys.argv[1], sys.argv[1:])' "$@" --csv table.csv --png chart.png >stdout 2>stderr.raw &
        local program=$!
        local tries
        for ((tries = 0; tries < 300; tries++)); do
          [ "$(find . -maxdepth 1 -name '.rlc-circuit-*.tmp' | wc -l)" -lt "$new_files" ] || break
          sleep 0.1
        done
        # Time to reach the FIFO's open, where the kernel shows no sign of the wait to the test.
        [ "$new_files" = 2 ] || sleep 0.5
        kill -s "$signal" "$program"
        { wait "$program"; } 2>/dev/null  # the shell's own word on how the job ended
        local ended=$?
        [ ! -p chart.png ] || rm chart.png
        exit "$ended"
        ;;
      closed-pipe)
        "$@" 2>stderr.raw | head -c 10 >stdout
        exit "${PIPESTATUS[0]}"
        ;;
      closed-stdout)
        : >stdout
        "$@" >&- 2>stderr.raw
        ;;
      link-loop)
        ln -s table.csv table.csv
        "$@" --csv table.csv >stdout 2>stderr.raw
        ;;
      *)
        echo "run_side: no way $how" >&2
        exit 125
        ;;
    esac
  ) || status=$?
  echo "$status" >"$dir/status"
  if [ -n "${runner_notice:-}" ]; then
    grep -av "$runner_notice" "$dir/stderr.raw" >"$dir/stderr"
  else
    cp "$dir/stderr.raw" "$dir/stderr"
  fi
  (cd "$dir" && LC_ALL=C ls -A | grep -avxE 'stdout|stderr|stderr\.raw|status|files' >files)
}

# same_results REFERENCE OTHER DESCRIPTION: compares two runs of run_side, named by their
# directories: standard output, standard error, exit status, the files left, table.csv and
# chart.png, byte for byte. Prints "same:" or "different:" with DESCRIPTION and the differences, and sets failed=1 on
# a difference.
same_results() {
  local reference="$1" other="$2" description="$3"
  local ref_name other_name
  ref_name="$(basename "$reference")"
  other_name="$(basename "$other")"
  local part differing=() report=""
  for part in stdout stderr status files table.csv chart.png; do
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
