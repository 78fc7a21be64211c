#!/bin/sh
# Runs the windowed game under its own virtual X server for a while and
# prints what it cost: CPU seconds of the whole process per second of wall
# time (from /proc, after the start-up), and its peak memory.
#
#   tools/cpu_per_second.sh [-s SECONDS] [-w WARMUP] [-m MISSION] [-r RUNS] [-p PROGRAM]... [-n] [-- GAME OPTIONS]
#
# -s  seconds measured (default 10)
# -w  seconds left to the start-up before measuring (default 3)
# -m  a mission to start at once (default: the title screen)
# -r  runs of every program, taken in turn (default 1); with more than one,
#     each program's median, lowest and highest figure close the report
# -p  the program (default build/aerovane); give it several times to
#     measure builds side by side, one after the other, in one run
# -n  leave out the peer: where SDL Sopwith is installed (the Debian package
#     sopwith, for measuring only), it is measured in every round beside the
#     game, playing against the computer with its sound off, as the yardstick
#     of a small game of the same kind
# Words after -- go to the game, for example -- --present texture.
set -eu

seconds=10
warmup=3
runs=1
mission=
programs=
peer=$(PATH=$PATH:/usr/games command -v sopwith || true)
while getopts s:w:m:r:p:n opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    w) warmup=$OPTARG ;;
    m) mission=$OPTARG ;;
    r) runs=$OPTARG ;;
    p) programs="$programs $OPTARG" ;;
    n) peer= ;;
    *) sed -n '2,20p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -n "$programs" ] || programs=$(dirname "$0")/../build/aerovane
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (apt-get install xvfb)" >&2; exit 1; }

work=$(mktemp -d /tmp/avn_cpu_XXXXXX)
xvfb=
game=
# Ends a process, forcibly if it is still there a second later: the peer
# takes the polite signal as a wish to quit that it may not grant.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    # Ended (a zombie until waited for) or gone.
    state=$(awk '{ sub(/^.*\) /, ""); print $1 }' "/proc/$1/stat" 2>/dev/null || echo Z)
    [ "$state" != Z ] || break
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [ -n "$game" ] && stop "$game"
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A display number nobody uses.
display=90
while [ -e /tmp/.X$display-lock ] || [ -e /tmp/.X11-unix/X$display ]; do display=$((display + 1)); done
Xvfb :$display -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# Starts the game in a program folder of its own: the program's data,
# options that skip the colour warning, and no remembered window size.
start_game() {
  program=$1
  shift
  [ -x "$program" ] || { echo "$program: no such program" >&2; exit 1; }
  data=$work/data
  rm -rf "$data" && mkdir -p "$data"
  for f in "$(dirname "$program")"/*; do
    case $(basename "$f") in Options.avn|bootlog.txt|appendlog.avn) ;; *) ln -s "$(realpath "$f")" "$data/" ;; esac
  done
  printf '[OPTION]\r\nBoot32bitOK=1\r\n' >"$data/Options.avn"

  if [ -n "$mission" ]; then
    DISPLAY=:$display "$program" --data-dir "$data" --window --seed 1 --mission "$mission" "$@" >"$work/game.log" 2>&1 &
  else
    DISPLAY=:$display "$program" --data-dir "$data" --window --seed 1 "$@" >"$work/game.log" 2>&1 &
  fi
  game=$!
}

# The peer against the computer, sound off, with a home of its own so that
# it reads and writes no settings of the user's.
start_peer() {
  mkdir -p "$work/peer-home"
  HOME=$work/peer-home DISPLAY=:$display "$peer" -c -q >"$work/game.log" 2>&1 &
  game=$!
}

# Measures the process started as $game under the name $1, for what it is
# running ($2), then ends it.
measure() {
  name=$1
  running=$2
  sleep "$warmup"
  kill -0 "$game" 2>/dev/null || { echo "$name ended early:" >&2; cat "$work/game.log" >&2; exit 1; }
  start=$(cpu_ticks "$game")
  sleep "$seconds"
  end=$(cpu_ticks "$game")
  peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
  stop "$game"
  game=
  awk -v p="$name" -v m="$running" -v c=$((end - start)) -v t="$ticks" -v s="$seconds" -v k="$peak" \
    'BEGIN { printf "%s, %s: %.3f CPU s per s over %d s, peak memory %d MB\n", p, m, c / t / s, s, k / 1024 }' |
    tee -a "$work/results"
}

what=title\ screen
case $mission in
  '') ;;
  *[!0-9]*) what=$mission ;;
  *) what="mission $mission" ;;
esac

run=0
while [ "$run" -lt "$runs" ]; do
  for program in $programs; do
    start_game "$program" "$@"
    measure "$program" "$what"
  done
  if [ -n "$peer" ]; then
    start_peer
    measure "$peer" "against the computer"
  fi
  run=$((run + 1))
done

[ "$runs" -gt 1 ] || exit 0
# Per program: the median CPU figure with the lowest and highest, and the
# highest peak memory of its runs; then each game's median as a multiple of
# the peer's.
for program in $programs $peer; do
  awk -F': ' -v p="$program, " 'index($0, p) == 1 { split($NF, f, " "); print f[1], f[11] }' "$work/results" | sort -n |
    awk -v p="$program" '{ cpu[NR] = $1; if ($2 > mem) mem = $2 }
      END { m = NR % 2 ? cpu[(NR + 1) / 2] : (cpu[NR / 2] + cpu[NR / 2 + 1]) / 2
            printf "%s: median %.3f CPU s per s (%.3f to %.3f over %d runs), peak memory up to %d MB\n", p, m, cpu[1], cpu[NR], NR, mem }'
done | tee "$work/medians"
[ -n "$peer" ] || exit 0
awk -v peer="$peer" '{ split($0, f, ": median "); split(f[2], v, " "); median[f[1]] = v[1]; order[NR] = f[1] }
  END { if (median[peer] <= 0) exit
        for (i = 1; i <= NR; ++i) if (order[i] != peer) printf "%s: %.2f times the peer\n", order[i], median[order[i]] / median[peer] }' "$work/medians"
