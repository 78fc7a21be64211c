#!/bin/sh
# Opens the real window for two seconds of frames and writes a screenshot,
# on the current display or on a virtual X server when there is none.
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data"
# A program folder of its own whose options have seen the colour-depth
# warning already, so no message box waits for a click.
data=$(dirname "$program")
cp "$data"/*.avn "$work/data/"
printf '[OPTION]\r\nBoot32bitOK=1\r\n' > "$work/data/Options.avn"
set -- "$program" --data-dir "$work/data" --window --frames 120 --screenshot "$work/window.png"
if [ -n "$DISPLAY" ]; then
  "$@" || exit 1
elif command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1024x768x24" "$@" || exit 1
else
  echo "no display and no xvfb-run: window test skipped"
  [ "$CI" = "true" ] && exit 1
  exit 77
fi
[ -s "$work/window.png" ] || { echo "no screenshot"; exit 1; }
