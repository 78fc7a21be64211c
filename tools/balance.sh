#!/bin/sh
# Plays every built-in mission headless over many seeds, the player's
# aircraft flown by the autopilot with the mission's default aircraft and
# sub-weapon, and prints how the battles went: a rough measure of whether
# a mission can be won, lost, or never ends.
#
#   tools/balance.sh [-n SEEDS] [-f FRAMES] [-j JOBS] [-p PROGRAM] [MISSION...]
#
# -n  seeds per mission, 1..SEEDS (default 20)
# -f  frame cap of a battle (default 36000, ten minutes); a mission with a
#     time limit is capped a minute after it
# -j  battles run side by side (default 1)
# -p  the program (default build/aerovane)
# Missions default to the tutorials 1-9 and the historical battles 900-919.
#
# A battle runs until it is over for the player (destroyed, gone, or landed
# after the result) or the cap. Columns: wins, losses and undecided results
# at the end; mean second the result was decided (decided battles only);
# mean end frame; each side's mean units destroyed / fielded; battles the
# player's aircraft came through; battles with a mission error.
set -eu

# One battle: "mission seed result decided end side1fielded side1destroyed
# side2fielded side2destroyed playerstate errors".
battle() {
  mission=$1 seed=$2
  limit=$(awk -v m="$mission" '$1 == m { print $2 }' "$work/limits")
  frames=$cap
  if [ "${limit:-0}" -gt 0 ] && [ $(((limit + 60) * 60)) -lt "$cap" ]; then
    frames=$(((limit + 60) * 60))
  fi
  nice "$program" simulate --mission "$mission" --seed "$seed" --frames "$frames" --autopilot \
    --to-end >"$work/$mission.$seed.json" 2>"$work/$mission.$seed.err" || true
  awk -v mission="$mission" -v seed="$seed" '
    function field(text, name,    m) {
      if (match(text, "\"" name "\": ?-?[0-9]+")) {
        m = substr(text, RSTART, RLENGTH)
        sub(/.*: ?/, "", m)
        return m
      }
      return "?"
    }
    /^    "1": / { f1 = field($0, "Fielded"); d1 = field($0, "Destroyed") }
    /^    "2": / { f2 = field($0, "Fielded"); d2 = field($0, "Destroyed") }
    /^  "player": / { state = field($0, "State") }
    /^  "frames": / { frames = field($0, "frames") }
    /^  "TimeResult": / { result = field($0, "TimeResult") }
    /^  "DecidedFrame": / { decided = field($0, "DecidedFrame") }
    /^  "missionErrors": / { errors = ($0 ~ /\[\]/) ? 0 : 1 }
    END {
      if (result == "") { print mission, seed, "crash"; exit }
      print mission, seed, result, decided, frames, f1, d1, f2, d2, state, errors
    }' "$work/$mission.$seed.json"
}

# One battle of the list, run by xargs below: "--battle MISSION SEED".
if [ "${1:-}" = --battle ]; then
  battle "$2" "$3"
  exit
fi

seeds=20
cap=36000
jobs=1
program=
while getopts n:f:j:p: opt; do
  case $opt in
    n) seeds=$OPTARG ;;
    f) cap=$OPTARG ;;
    j) jobs=$OPTARG ;;
    p) program=$OPTARG ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -n "$program" ] || program=$(dirname "$0")/../build/aerovane
[ -x "$program" ] || { echo "$program: no such program" >&2; exit 1; }
missions=${*:-"1 2 3 4 5 6 7 8 9 $(seq -s ' ' 900 919)"}

work=$(mktemp -d /tmp/avn_balance_XXXXXX)
trap 'rm -rf "$work"' EXIT INT TERM

# Time limits in seconds, one "MISSION LIMIT" a line.
"$program" dump missions |
  sed -n 's/^{"Number":\([0-9]*\),.*"TimeLimit":{"Time":\([0-9]*\).*/\1 \2/p' >"$work/limits"

for mission in $missions; do
  seed=1
  while [ "$seed" -le "$seeds" ]; do
    echo "$mission $seed"
    seed=$((seed + 1))
  done
done >"$work/runs"

export work cap program
# Each line of the runs list is one battle; xargs runs them JOBS at a time.
xargs -P "$jobs" -L 1 "$0" --battle <"$work/runs" >"$work/results"

printf '%-8s %4s %4s %4s %8s %7s %13s %13s %6s %4s\n' \
  mission win lose none decided-s end-f side1-lost side2-lost alive err
sort -n -k1,1 -k2,2 "$work/results" | awk '
  function flush() {
    if (mission == "") return
    if (n == 0) { printf "%-8s all %d battles crashed\n", mission, crashes; return }
    printf "%-8s %4d %4d %4d %8s %7d %6.1f/%-6.1f %6.1f/%-6.1f %3d/%-2d %4d\n",
      mission, win, lose, none, decidedCount ? sprintf("%.0f", decidedSum / decidedCount / 60) : "-",
      endSum / n, d1 / n, f1 / n, d2 / n, f2 / n, alive, n, errors + crashes
  }
  $1 != mission {
    flush()
    mission = $1; n = win = lose = none = decidedSum = decidedCount = endSum = 0
    f1 = d1 = f2 = d2 = alive = errors = crashes = 0
  }
  $3 == "crash" { crashes++; next }
  {
    n++
    if ($3 == 1) win++; else if ($3 == -1) lose++; else none++
    if ($4 >= 0) { decidedSum += $4; decidedCount++ }
    endSum += $5; f1 += $6; d1 += $7; f2 += $8; d2 += $9
    # Falling, burning or gone: the aircraft was lost.
    if ($10 != 0 && $10 != 5 && $10 != 6) alive++
    errors += $11
  }
  END { flush() }'
