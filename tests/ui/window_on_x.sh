#!/bin/sh
# Starts the program on a private Xvfb display and checks its window from outside: caption, outer
# size, placement, the circuit picture on screen, and that QUIT ends it with status 0. Where openbox
# is installed it frames the window, so the outer size is checked with a real frame; a bare Xvfb
# has no window manager and no frame, and then the client area is the whole outer size.
# Usage: window_on_x.sh PROGRAM SCREENSHOT
# Exits 77 (skipped) when Xvfb, xdotool, x11-utils or ImageMagick is missing.
set -eu

program=$1
screenshot=$2
screen_width=1280
screen_height=1024
outer_width=808
outer_height=600

for tool in Xvfb xdotool xwininfo xprop import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: needs $tool"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Retries a command for up to ten seconds.
eventually() {
  tries=0
  until "$@"; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || return 1
    sleep 0.1
  done
}

# A home and a runtime folder of its own: openbox keeps its settings and log in the home, Qt its
# runtime files; two checks at once, of one build or of two, share none of them.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
HOME=$work/home
XDG_RUNTIME_DIR=$work/runtime
export HOME XDG_RUNTIME_DIR
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME

# -noreset keeps the server as it is when its last client leaves, as private_display.py explains.
Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp -noreset \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
eventually test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# A server that ends at once, or lets no client in, is reported as such, not as a window manager
# or a program that found no display.
answers() {
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb on $DISPLAY ended: $(cat "$work/xvfb.log")"
  xprop -root >/dev/null 2>&1
}
eventually answers || fail "Xvfb on $DISPLAY lets no client in: $(cat "$work/xvfb.log")"

if command -v openbox >/dev/null 2>&1; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  eventually sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
fi

# The program's exit status lands in a file; if the script stops early, the display's end stops it.
(
  status=0
  QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 || status=$?
  echo "$status" >"$work/status" 2>/dev/null
) &

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^RLC CIRCUIT$' | head -n 1)
[ -n "$window" ] ||
  fail "no window captioned RLC CIRCUIT appeared: $(cat "$work/program.log")"
[ "$(xdotool getwindowname "$window")" = "RLC CIRCUIT" ] || fail "caption differs"

geometry() { xwininfo -id "$1" | sed -n "s/^ *$2: *//p"; }
parent() { xwininfo -id "$1" -tree | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p'; }
# The outer window is the client's last ancestor below the root: the frame, if there is one.
root=$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
# The window manager frames the window, and the program then fits itself, after the window shows.
outer_fits() {
  outer=$window
  while [ "$(parent "$outer")" != "$root" ]; do outer=$(parent "$outer"); done
  outer_left=$(geometry "$outer" 'Absolute upper-left X')
  outer_top=$(geometry "$outer" 'Absolute upper-left Y')
  width=$(geometry "$outer" 'Width')
  height=$(geometry "$outer" 'Height')
  [ "$width" -eq "$outer_width" ] && [ "$height" -eq "$outer_height" ] &&
    [ "$outer_left" -eq $(((screen_width - outer_width) / 2)) ] &&
    [ "$outer_top" -eq $(((screen_height - outer_height) / 2)) ]
}
eventually outer_fits || fail "window is ${width}x${height} at $outer_left,$outer_top with its" \
  "frame, expected ${outer_width}x${outer_height} centred on ${screen_width}x${screen_height}"
left=$(geometry "$window" 'Absolute upper-left X')
top=$(geometry "$window" 'Absolute upper-left Y')

# The circuit picture's top-left corner: the panel at (8, 8), the picture at (8, 104) in it.
picture_x=$((left + 16))
picture_y=$((top + 112))
pixel() {
  convert "$work/screen.png" -crop "1x1+$(($1 + picture_x))+$(($2 + picture_y))" -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
circuit_drawn() {
  import -window root "$work/screen.png" &&
    [ "$(pixel 60 26)" = "#000000" ] && [ "$(pixel 40 97)" = "#000000" ] &&
    [ "$(pixel 18 40)" = "#000000" ] && [ "$(pixel 138 30)" = "#000000" ] &&
    [ "$(pixel 100 60)" = "#FFFFFF" ] && [ "$(pixel 0 0)" = "#FFFFFF" ]
}
eventually circuit_drawn || fail "circuit picture not on screen at $picture_x,$picture_y"
convert "$work/screen.png" -crop "${width}x${height}+${outer_left}+${outer_top}" +repage "$screenshot"

# QUIT sits at (16, 56) in the panel, 121 x 41.
xdotool mousemove $((left + 8 + 16 + 60)) $((top + 8 + 56 + 20)) click 1
eventually test -s "$work/status" || fail "QUIT did not end the program"
[ "$(cat "$work/status")" -eq 0 ] || fail "program ended with status $(cat "$work/status"): $(cat "$work/program.log")"
echo "window checked; screenshot in $screenshot"
