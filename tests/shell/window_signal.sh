#!/bin/sh
# In a window, SIGTERM ends the game also while a message box holds the
# main thread: here the box that says Options.avn (a FIFO) cannot be read.
# Runs on the current display or on a virtual X server when there is none.
program=$1
work=$2
if [ "$3" != "--inside" ]; then
  rm -rf "$work" && mkdir -p "$work/data" || exit 1
  cp "$(dirname "$program")"/*.avn "$work/data/" || exit 1
  rm -f "$work/data/Options.avn" && mkfifo "$work/data/Options.avn" || exit 1
  if [ -n "$DISPLAY" ]; then
    exec sh "$0" "$program" "$work" --inside
  elif command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$program" "$work" --inside
  fi
  echo "no display and no xvfb-run: window test skipped"
  [ "$CI" = "true" ] && exit 1
  exit 77
fi
"$program" --data-dir "$work/data" --window > "$work/out" 2> "$work/err" &
pid=$!
# Long enough for the box to be up.
sleep 4
kill -0 $pid 2>/dev/null || { echo "FAIL: the game ended by itself: $(cat "$work/err")"; exit 1; }
kill -TERM $pid
waited=0
while kill -0 $pid 2>/dev/null && [ $waited -lt 20 ]; do sleep 1; waited=$((waited + 1)); done
if kill -0 $pid 2>/dev/null; then
  kill -KILL $pid
  echo "FAIL: SIGTERM did not end the game while the box was up"
  exit 1
fi
wait $pid
status=$?
[ $status -eq 0 ] || { echo "FAIL: status $status: $(cat "$work/err")"; exit 1; }
grep -q "Options.avn: not a regular file" "$work/err" || { echo "FAIL: $(cat "$work/err")"; exit 1; }
[ -p "$work/data/Options.avn" ] || { echo "FAIL: Options.avn was replaced"; exit 1; }
exit 0
