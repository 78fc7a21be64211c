#!/bin/sh
# Opens the real window for two seconds of frames and writes a screenshot.
# Uses the current display, or a virtual X server when there is none.
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
run() {
  "$program" --window --frames 120 --screenshot "$work/window.png"
}
if [ -n "$DISPLAY" ]; then
  run || exit 1
elif command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1024x768x24" "$program" --window --frames 120 \
    --screenshot "$work/window.png" || exit 1
else
  echo "no display and no xvfb-run: window test skipped"
  [ "$CI" = "true" ] && exit 1
  exit 77
fi
[ -s "$work/window.png" ] || { echo "no screenshot"; exit 1; }
