#!/bin/sh
# The program against files that are not what they seem: FIFOs, links to
# /dev/zero, device nodes and a sparse 4 GB mission, where the player's own
# files or paths named on the command line should be. Nothing may hang,
# flood the memory or be replaced; each run ends in bounded time. Then
# SIGTERM in a battle ends the run as quitting does.
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
data=$(dirname "$program")

# fresh: a program folder with the game's text files only.
fresh() {
  rm -rf "$work/data" && mkdir -p "$work/data" && cp "$data"/*.avn "$work/data/" || fail "no data files"
}
# run STATUS ARGS...: the program headless on the fresh folder, killed if it
# hangs; its stderr in $work/err.
run() {
  want=$1
  shift
  timeout -s KILL 60 "$program" --headless --data-dir "$work/data" "$@" > "$work/out" 2> "$work/err"
  status=$?
  [ $status -ne 137 ] || fail "$* hung"
  [ $status -eq "$want" ] || fail "$* gave status $status: $(cat "$work/err")"
}
said() { grep -q "$1" "$work/err" || fail "stderr lacks '$1': $(cat "$work/err")"; }

# Files the game only reads: refused with a message, never read without end.
fresh && rm "$work/data/brief.avn" && mkfifo "$work/data/brief.avn"
run 1 --frames 5
said "brief.avn: not a regular file"
fresh && rm "$work/data/brief.avn" && ln -s /dev/zero "$work/data/brief.avn"
run 1 --frames 5
said "brief.avn: not a regular file"
fresh && rm "$work/data/planecom.avn" && mkfifo "$work/data/planecom.avn"
mkdir -p "$work/data/wav" && mkfifo "$work/data/wav/wav_gun77.wav"
run 0 --frames 5
mkfifo "$work/script.fifo"
for script in /dev/zero "$work/script.fifo"; do
  run 1 --frames 5 --script "$script"
  said "not a regular file"
done

# The player's files: a FIFO or a link to /dev/zero is reported once and
# neither read nor replaced.
for name in Options.avn appendlog.avn; do
  fresh && rm -f "$work/data/$name" && mkfifo "$work/data/$name"
  run 0 --frames 5
  said "$name: not a regular file"
  [ -p "$work/data/$name" ] || fail "$name was replaced"
  grep -q "$name" "$work/data/bootlog.txt" || fail "the boot log does not name $name"
  fresh && rm -f "$work/data/$name" && ln -s /dev/zero "$work/data/$name"
  run 0 --frames 5
  [ -L "$work/data/$name" ] || fail "the link $name was replaced"
done

# Paths named on the command line: only a regular file or nothing is
# written over.
fresh
mknod "$work/device" c 1 3 || fail "no device node"
mkfifo "$work/shot.fifo"
for target in "$work/device" "$work/shot.fifo"; do
  run 1 --frames 5 --screenshot "$target"
  said "not a regular file"
done
[ -c "$work/device" ] || fail "the screenshot replaced the device node"
run 0 --mission 915 --seed 2 --frames 200 --record "$work/device"
said "not a regular file"
[ -c "$work/device" ] || fail "--record replaced the device node"

# A sparse 4 GB mission file is read (and hashed for the replay) only up
# to the mission reader's limit.
truncate -s 4G "$work/huge.apm" || fail "no sparse file"
timeout -s KILL 60 "$program" --headless --data-dir "$work/data" --mission-file "$work/huge.apm" \
  --frames 5 > /dev/null 2>&1
[ $? -ne 137 ] || fail "the sparse mission file was read whole"

# A user mission whose name holds a line break is left out, with a message.
fresh && mkdir -p "$work/data/Append" && cp "$data/Append/kouka.apm" "$work/data/Append/two
lines.apm"
run 0 --frames 5
said "is not listed"

# SIGTERM in a battle ends the run as quitting does: the battle's replay is
# kept, and the status is that of a run that ended well (a run the signal
# killed shows 143).
fresh
"$program" --headless --data-dir "$work/data" --mission 915 --seed 3 --frames 100000000 \
  > "$work/out" 2> "$work/err" &
pid=$!
sleep 2
kill -TERM $pid
waited=0
while kill -0 $pid 2>/dev/null && [ $waited -lt 30 ]; do sleep 1; waited=$((waited + 1)); done
if kill -0 $pid 2>/dev/null; then kill -KILL $pid; fail "SIGTERM did not end the battle"; fi
wait $pid
status=$?
[ $status -eq 0 ] || fail "SIGTERM gave status $status: $(cat "$work/err")"
[ -s "$work/data/lastbattle.avr" ] || fail "the battle's replay was not kept"
exit 0
