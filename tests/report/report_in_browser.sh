#!/bin/sh
# A real browser draws a battle report: Debian's chromium, headless, takes a
# picture of the page, which must not be blank and must show the charts'
# colours (the strength lines, the flight). Skipped (77) without chromium.
program=$1
colours=$2
work=$3
browser=$(command -v chromium || command -v chromium-browser)
[ -n "$browser" ] || { echo "no chromium: skipped"; exit 77; }
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

"$program" simulate --mission 915 --autopilot --to-end --frames 20000 --seed 5 \
  --record "$work/b.avr" > /dev/null || fail "simulate"
"$program" report "$work/b.avr" -o "$work/report.html" || fail "report"
# The browser keeps its profile in the work folder and is given no network.
HOME="$work" timeout 120 "$browser" --headless --no-sandbox --disable-gpu --no-first-run \
  --user-data-dir="$work/profile" --proxy-server=127.0.0.1:9 --hide-scrollbars \
  --window-size=800,1400 --screenshot="$work/report.png" "file://$work/report.html" \
  > "$work/browser.log" 2>&1
[ -s "$work/report.png" ] || { cat "$work/browser.log"; fail "no picture"; }

# Side 1's aircraft, side 2's aircraft share the first colour; the flight.
"$colours" "$work/report.png" 1f77b4 d62728 > "$work/counts.txt" || fail "png_colours"
cat "$work/counts.txt"
count() { awk -v k="$1" '$1 == k { print $2 }' "$work/counts.txt"; }
[ "$(count other)" -gt 40000 ] || fail "the page is nearly blank"
[ "$(count 1f77b4)" -gt 300 ] || fail "no aircraft line in the strength charts"
[ "$(count d62728)" -gt 100 ] || fail "no flight path"
echo "report drawn"
