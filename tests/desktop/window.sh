#!/bin/sh
# The game in a real window under Xvfb, driven with xdotool:
#   tests/desktop/window.sh build/app/velorine build/assets
# Each window shape keeps the picture's shape: a tap on the bars beside the
# start screen's play button reaches nothing, a tap on the button sends its
# status code (11). Without a display the game refuses to start (status 2).
set -u
exe=${1:?the velorine executable}
assets=${2:?the asset folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The number of times the game has sent status code $2 so far in log $1.
sent() { grep -c " status $2\$" "$1" || true; }

# open WxH [flags]: starts the game in a window of that size.
open() {
  size=$1
  shift
  log="$work/$size$*.log"
  "$exe" --assets "$assets" --data-dir "$work/data" --window "$size" --verbose "$@" >"$log" 2>&1 &
  game=$!
  win=$(xdotool search --sync --onlyvisible --name '^Velorine$' | head -n 1)
  sleep 1
}
close() {
  kill -TERM "$game"
  wait "$game" 2>/dev/null
}
# art N: the window chose the Nx art at launch.
art() {
  grep -q "window: drawable ${size}, $1x art" "$log" || fail "$size: not the $1x art: $(grep 'window: drawable' "$log")"
}
# tap X Y CODE N: a tap at window point X,Y; code CODE has then been sent N times.
tap() {
  xdotool mousemove --window "$win" "$1" "$2" click 1
  sleep 1
  [ "$(sent "$log" "$3")" -eq "$4" ] || fail "$size: after a tap at $1,$2 code $3 was sent $(sent "$log" "$3") times, not $4"
}

# The start screen (the play button leads away from it), design points: play button (400, 150) 120 wide, sound switch
# (751, 88) 64 wide. Window points below go through the fit by hand.
open 1280x720                   # 1200x720 between bars 40 wide, 1.5 pixels a point
tap 20 495 11 0                 # the bar beside the play button
tap 1123 588 12 1               # the sound switch's left edge (stretched, it would miss)
tap 640 495 11 1                # the play button (then the book comes)
close
open 480x800                    # 480x288 between bars 256 high, 0.6 pixels a point
art 1
tap 240 100 11 0                # the top bar
tap 240 424 11 1                # the play button's top edge (stretched, it would miss)
close
open 1920x1080                  # 1800x1080 between bars 60 wide
art 2
tap 30 742 11 0
tap 960 742 11 1
close
open 1280x720 --stretch         # the phone's fit: the window is the picture
tap 1155 588 12 1               # the same switch edge, stretched: 722 x 1.6
tap 640 495 11 1
close

# Keys through the real window: M is the sound switch (12), Escape in the
# book is its back button (13), F11 and Alt+Enter toggle full screen.
key() {
  xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
  xdotool key "$1"
  sleep 1
}
open 1280x720
key m
[ "$(sent "$log" 12)" -eq 1 ] || fail "M on the start screen sent $(sent "$log" 12) times 12, not once"
tap 640 495 11 1
sleep 1
key Escape
[ "$(sent "$log" 13)" -eq 1 ] || fail "Escape in the book sent $(sent "$log" 13) times 13, not once"
# Without a window manager Xvfb may leave the window's size as it is: the
# game's own word on the change counts.
key F11
[ "$(grep -c 'window: full screen' "$log")" -eq 1 ] || fail "F11 did not make the window full screen"
key alt+Return
[ "$(grep -c 'window: in a window again' "$log")" -eq 1 ] || fail "Alt+Enter did not leave full screen"
key F11
[ "$(grep -c 'window: full screen' "$log")" -eq 2 ] || fail "F11 a second time did not go full screen"
close

# A recording whose window lost its focus (the game in the background, no
# frame running) still ends at once on SIGTERM and keeps what was played.
"$exe" --assets "$assets" --data-dir "$work/data" --record "$work/recorded.play" >"$work/record.log" 2>&1 &
game=$!
win=$(xdotool search --sync --onlyvisible --name '^Velorine$' | head -n 1)
sleep 1
xdotool windowfocus --sync "$win" 2>/dev/null
xdotool windowfocus "$(xdotool search --maxdepth 0 --name '')" # the root window
sleep 1
kill -TERM "$game"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$game" 2>/dev/null; then
  fail "a recording in the background went on after SIGTERM"
  kill -KILL "$game"
fi
wait "$game" 2>/dev/null
grep -q '^# args: ' "$work/recorded.play" 2>/dev/null || fail "the recording stopped by SIGTERM was not kept"

# Without a display: a clear message and status 2, no invisible game.
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --assets "$assets" --data-dir "$work/data" >"$work/nodisplay.log" 2>&1
rc=$?
[ "$rc" -eq 2 ] || fail "without a display the game exited with $rc, not 2"
grep -q -- "--headless" "$work/nodisplay.log" || fail "the refusal does not say what to do: $(cat "$work/nodisplay.log")"

if [ "$failures" -ne 0 ]; then
  echo "window: $failures failed"
  exit 1
fi
echo "window: all passed"
