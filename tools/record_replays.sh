#!/bin/sh
# Records the stored replays of tests/replays again, as tests/replays/
# corpus.txt says, and writes their manifest (each replay's last frame,
# final hash and result). Run it when a change alters battles on purpose,
# and say in the commit why the battles changed.
#
#   tools/record_replays.sh [BUILD]    (default: build)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
corpus=$root/tests/replays
work=$(mktemp -d /tmp/avn_replays_XXXXXX)
trap 'rm -rf "$work"' EXIT

# One summary field of simulate's JSON.
field() {
  sed -n "s/^  \"$1\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}$/\1/p" "$2"
}

cd "$build"
printf '# NAME LAST-FRAME FINAL-HASH TimeResult BattleOver, written by tools/record_replays.sh\n' \
  > "$work/manifest.txt"
grep -v '^#' "$corpus/corpus.txt" | while read -r name how args; do
  [ -n "$name" ] || continue
  echo "recording $name" >&2
  case $how in
    simulate)
      # shellcheck disable=SC2086
      ./aerovane simulate $args --record "$corpus/$name.avr" > /dev/null ;;
    takeover)
      # shellcheck disable=SC2086
      set -- $args
      ./aerovane --headless --replay "$corpus/$1.avr" --script "$corpus/$2" --frames "$3" \
        --record "$corpus/$name.avr" > /dev/null ;;
    *) echo "corpus.txt: $name: unknown way '$how'" >&2; exit 1 ;;
  esac
  ./aerovane simulate --replay "$corpus/$name.avr" > "$work/$name.json"
  echo "$name $(field frames "$work/$name.json") $(field hash "$work/$name.json")" \
       "$(field TimeResult "$work/$name.json") $(field BattleOver "$work/$name.json")" \
    >> "$work/manifest.txt"
done
mv "$work/manifest.txt" "$corpus/manifest.txt"
echo "wrote $corpus/manifest.txt" >&2
