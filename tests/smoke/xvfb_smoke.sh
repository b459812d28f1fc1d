#!/usr/bin/env bash
# Starts funds on its own Xvfb display, opens the File menu with xdotool, takes a
# screenshot and checks that it is not blank. Cleans up whatever it started.
set -euo pipefail
funds=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# A display number nobody uses.
display=""
for number in $(seq 91 140); do
  if [ ! -e "/tmp/.X${number}-lock" ] && [ ! -e "/tmp/.X11-unix/X${number}" ]; then
    display=":$number"
    break
  fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# -noreset: the readiness probe must not leave the server resetting just as
# funds connects.
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
ready=""
for _ in $(seq 1 100); do
  if xdpyinfo >/dev/null 2>&1; then ready=yes; break; fi
  kill -0 "${pids[0]}" 2>/dev/null || break
  sleep 0.1
done
[ -n "$ready" ] || { echo "Xvfb did not start on $display"; cat "$work/xvfb.log"; exit 1; }

"$funds" --home "$work/home" >"$work/funds.log" 2>&1 &
pids+=($!)
funds_pid=$!

# A loaded machine can take a while to show the first window.
window=""
for _ in $(seq 1 300); do
  # The welcome screen has the same title: take the funds window of that name.
  for candidate in $(xdotool search --classname '^funds$' 2>/dev/null || true); do
    if [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = "Tallowmere Program" ]; then
      window=$candidate
    fi
  done
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the main window did not appear"; cat "$work/funds.log"; exit 1; }

# Wait for the welcome screen to end by itself (after a second).
for _ in $(seq 1 50); do
  [ -z "$(xdotool search --onlyvisible --classname '^greeter$' 2>/dev/null || true)" ] && break
  sleep 0.1
done
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window" || true
sleep 0.5
# Only the windows of funds count: the welcome screen may still be closing.
visible() { { xdotool search --onlyvisible --pid "$funds_pid" 2>/dev/null || true; } | wc -l; }
before=$(visible)
xdotool key --window "$window" alt+f
sleep 0.7
import -window root "$work/screen.png"

colours=$(convert "$work/screen.png" -format '%k' info:)
echo "screenshot $work/screen.png has $colours colours"
[ "$colours" -gt 8 ] || { echo "the screenshot is blank"; exit 1; }

# The open File menu is one more visible window of the program.
after=$(visible)
echo "visible windows: $before before the key, $after after"
[ "$after" -gt "$before" ] || { echo "the File menu did not open"; exit 1; }
