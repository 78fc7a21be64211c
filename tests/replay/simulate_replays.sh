#!/bin/sh
# Battles recorded by simulate during the test run play back with every
# checksum matching and print the same summary, every unit's last position
# included (so a change that breaks determinism fails here); damaged replays, replays of another version and
# of a changed mission file are refused with status 1 and one line.
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
summary() { grep -v '"wallTimeMs"' "$1"; }

cat > "$work/steer.txt" <<'SCRIPT'
10 up down
40 z down
70 up up
75 right down
100 z up
150 f4 down
151 f4 up
180 x down
181 x up
SCRIPT
cp "$(dirname "$program")/Append/kouka.apm" "$work/mission.apm" || fail "no example mission"

n=0
for battle in \
    "--mission 915 --autopilot --frames 900 --seed 11" \
    "--mission 915 --frames 600 --seed 3 --script $work/steer.txt" \
    "--mission 999 --autopilot --frames 600 --seed 5 --demo-side1 F6F5,6,3 --demo-side2 ZERO52,6,4,random" \
    "--mission-file $work/mission.apm --autopilot --frames 600 --seed 8"; do
  n=$((n + 1))
  # shellcheck disable=SC2086
  "$program" simulate $battle --record "$work/b$n.avr" --units > "$work/b$n.json" || fail "simulate $battle"
  "$program" simulate --replay "$work/b$n.avr" --units > "$work/b$n.again.json" || fail "replay of $battle"
  summary "$work/b$n.json" > "$work/b$n.a"
  summary "$work/b$n.again.json" > "$work/b$n.b"
  grep -q '"units": \[' "$work/b$n.a" || fail "simulate $battle --units listed no units"
  cmp -s "$work/b$n.a" "$work/b$n.b" || fail "replay of $battle printed another summary"
done

# refused FILE TEXT: status 1 and one line that says TEXT.
refused() {
  "$program" simulate --replay "$1" > "$work/out" 2> "$work/err"
  status=$?
  [ $status -eq 1 ] || fail "$1 gave status $status"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$1: $(cat "$work/err")"
  grep -q "$2" "$work/err" || fail "$1: $(cat "$work/err")"
}
head -c 150 "$work/b2.avr" > "$work/cut.avr"
refused "$work/cut.avr" "ends inside"
printf 'GIF89a junk that is no replay' > "$work/junk.avr"
refused "$work/junk.avr" "not a replay file"
LC_ALL=C sed 's/Version 1\.[0-9][0-9]/Version 0.99/' "$work/b2.avr" > "$work/old.avr"
refused "$work/old.avr" "recorded by another version"
refused "$work/none.avr" "no such replay file"
printf '\r\n' >> "$work/mission.apm"
refused "$work/b4.avr" "has changed since it was recorded"
# A replay naming a mission file elsewhere is refused before the file is
# opened: a FIFO there would hang the playback for ever.
mkdir -p "$work/shared" && mkfifo "$work/fifo000.apm" || fail "no FIFO"
cp "$work/b4.avr" "$work/shared/b4.avr"
refused "$work/shared/b4.avr" "is no user mission file"
LC_ALL=C sed "s|$work/mission.apm|$work/fifo000.apm|" "$work/b4.avr" > "$work/shared/fifo.avr"
cp "$work/shared/fifo.avr" "$work/fifo.avr"
refused "$work/shared/fifo.avr" "is no user mission file"
refused "$work/fifo.avr" "cannot be read"
exit 0
