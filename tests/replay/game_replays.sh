#!/bin/sh
# The game itself, headless: a battle played and recorded replays with the
# same final hash; a replay taken over by the player's keys continues under
# them and its new recording replays in turn; a damaged replay is refused.
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work/data" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
# A program folder of its own, so the last battle's replay lands there.
cp "$(dirname "$program")"/*.avn "$work/data/" || fail "no data files"
run() { "$program" --headless --data-dir "$work/data" "$@"; }
final() { sed -n 's/.*final hash \([0-9a-f]*\) as recorded.*/\1/p' "$1"; }

cat > "$work/play.txt" <<'SCRIPT'
100 up down
160 up up
200 z down
260 z up
300 x down
301 x up
SCRIPT
run --mission 915 --seed 4 --frames 500 --script "$work/play.txt" --record "$work/played.avr" \
  || fail "the recorded battle"
cmp -s "$work/played.avr" "$work/data/lastbattle.avr" || fail "lastbattle.avr is not the battle's replay"
run --replay "$work/played.avr" --frames 2000 > "$work/replayed.out" || fail "its playback"
[ -n "$(final "$work/replayed.out")" ] || fail "playback: $(cat "$work/replayed.out")"

# simulate plays the game's replays back to the same world: the game draws
# every frame and simulate none, which must not change the battle, and the
# set-up the game recorded is taken whichever way it was chosen.
simulated() {
  "$program" simulate --replay "$1" > "$1.json" 2> "$1.err" \
    || fail "simulate --replay $1: $(tail -n 1 "$1.err")"
  grep -q "\"hash\": \"$(final "$2")\"" "$1.json" \
    || fail "simulate ends $1 on another hash than $2: $(cat "$1.json")"
}
simulated "$work/played.avr" "$work/replayed.out"
# The same mission, seed and script give the game and simulate the same
# battle: nothing but the battle draws the simulation's numbers, neither the
# title, the start-up nor the drawing. The game's script counts the frames
# before the battle too, simulate's the battle's alone.
frames=$(sed -n 's/^  "frames": \([0-9]*\),$/\1/p' "$work/played.avr.json")
awk -v before=$((500 - frames)) '{ $1 -= before; print }' "$work/play.txt" > "$work/battle_play.txt"
"$program" simulate --mission 915 --seed 4 --frames "$frames" --script "$work/battle_play.txt" \
  > "$work/same_seed.json" || fail "simulate seed 4"
grep -q "\"hash\": \"$(final "$work/replayed.out")\"" "$work/same_seed.json" \
  || fail "seed 4 gives simulate another battle than the game: $(cat "$work/same_seed.json")"
# F4 pressed twice between two frames turns the view over and back: the
# playback must not turn it once, but only for the later single press.
printf '100 f4 down\n100 f4 up\n100 f4 down\n100 f4 up\n300 f4 down\n301 f4 up\n' > "$work/view.txt"
run --mission 915 --seed 4 --frames 500 --script "$work/view.txt" --record "$work/view.avr" \
  || fail "the view turned over"
"$program" simulate --replay "$work/view.avr" > "$work/view.json" || fail "simulate --replay view.avr"
[ "$(grep -c '水平方向視界調整' "$work/view.json")" = 1 ] \
  || fail "the view's turns played back: $(grep '水平方向視界調整' "$work/view.json")"
# A mission whose own sub-weapon is none, started from the command line.
run --mission 1 --seed 7 --autopilot --frames 600 --record "$work/own_sub.avr" || fail "mission 1"
run --replay "$work/own_sub.avr" --frames 2000 > "$work/own_sub.out" || fail "mission 1 playback"
simulated "$work/own_sub.avr" "$work/own_sub.out"

run --mission 915 --seed 4 --autopilot --frames 500 --record "$work/autopilot.avr" || fail "autopilot"
run --replay "$work/autopilot.avr" --frames 2000 > "$work/autopilot.out" || fail "autopilot playback"
[ -n "$(final "$work/autopilot.out")" ] || fail "autopilot playback: $(cat "$work/autopilot.out")"

# The player takes over at frame 250 and dives; watching the replay alone
# wrote no new last battle, taking over does.
cat > "$work/take.txt" <<'SCRIPT'
250 down down
330 down up
SCRIPT
rm -f "$work/data/lastbattle.avr"
run --replay "$work/played.avr" --frames 500 --script "$work/take.txt" \
  --record "$work/taken.avr" > "$work/taken.out" || fail "take-over"
grep -q "taken over at frame" "$work/taken.out" || fail "no take-over: $(cat "$work/taken.out")"
[ -s "$work/data/lastbattle.avr" ] || fail "the taken-over battle was not kept"
run --replay "$work/taken.avr" --frames 2000 > "$work/taken.again" || fail "taken-over playback"
[ -n "$(final "$work/taken.again")" ] || fail "taken-over playback: $(cat "$work/taken.again")"
[ "$(final "$work/taken.again")" != "$(final "$work/replayed.out")" ] \
  || fail "the player's dive changed nothing"

# Taken over, a replay of a battle the autopilot flew hands the aircraft to
# the player's keys: the dive changes the battle, and the new recording,
# which switches the autopilot off where the player took over, plays back
# in the game and in simulate.
run --replay "$work/autopilot.avr" --frames 500 --script "$work/take.txt" \
  --record "$work/taken_autopilot.avr" > "$work/taken_autopilot.out" || fail "autopilot take-over"
grep -q "taken over at frame" "$work/taken_autopilot.out" \
  || fail "no autopilot take-over: $(cat "$work/taken_autopilot.out")"
run --replay "$work/taken_autopilot.avr" --frames 2000 > "$work/taken_autopilot.again" \
  || fail "the taken-over autopilot battle's playback"
[ -n "$(final "$work/taken_autopilot.again")" ] \
  || fail "taken-over autopilot playback: $(cat "$work/taken_autopilot.again")"
[ "$(final "$work/taken_autopilot.again")" != "$(final "$work/autopilot.out")" ] \
  || fail "the autopilot kept the aircraft after the take-over"
simulated "$work/taken_autopilot.avr" "$work/taken_autopilot.again"

# A demonstration fought to its end and through its results screen; played
# back fast-forwarded to 4x and paused for a while it ends the same.
run --seed 2 --autopilot --mission 999 --demo-side1 F6F5,3,4 --demo-side2 ZERO21,1,0 \
  --frames 3000 --record "$work/over.avr" 2> /dev/null || fail "the demonstration"
printf '100 f down\n101 f up\n102 f down\n103 f up\n200 p down\n201 p up\n300 p down\n301 p up\n' \
  > "$work/watch.txt"
run --replay "$work/over.avr" --frames 5000 > "$work/over.out" 2> /dev/null || fail "its playback"
run --replay "$work/over.avr" --frames 5000 --script "$work/watch.txt" > "$work/watched.out" \
  2> /dev/null || fail "its fast playback"
[ -n "$(final "$work/over.out")" ] || fail "the demonstration's playback: $(cat "$work/over.out")"
[ "$(final "$work/over.out")" = "$(final "$work/watched.out")" ] \
  || fail "fast playback: $(cat "$work/watched.out")"
simulated "$work/over.avr" "$work/over.out"

# A battle seeded from the clock keeps its seed: given again, it is the
# same battle.
run --mission 915 --frames 120 --record "$work/clock.avr" || fail "the clock-seeded battle"
"$program" simulate --replay "$work/clock.avr" > "$work/clock.json" 2> /dev/null \
  || fail "the clock-seeded battle in simulate"
seed=$(sed -n 's/^  "seed": \([0-9]*\),$/\1/p' "$work/clock.json")
[ -n "$seed" ] && [ "$seed" != 0 ] || fail "no seed kept: $(cat "$work/clock.json")"
run --mission 915 --seed "$seed" --frames 120 --record "$work/seeded.avr" || fail "seed $seed"
cmp -s "$work/clock.avr" "$work/seeded.avr" || fail "seed $seed gave another battle"

printf 'not a replay' > "$work/junk.avr"
run --replay "$work/junk.avr" 2> "$work/junk.err" && fail "junk was played"
grep -q "not a replay file" "$work/junk.err" || fail "junk: $(cat "$work/junk.err")"
exit 0
