#!/bin/sh
# --help and the manual page name the same options and subcommands, and
# --version the version the build is made as.
#   help_and_manual.sh PROGRAM MANUAL_PAGE VERSION
set -eu
program=$1
manual=$2
version=$3
help=$("$program" --help)
# Long options: "--name" in the help, "\-\-name" in the page's roff.
options_in() { grep -o -- '--[a-z][a-z0-9-]*[a-z0-9]' | sort -u; }
from_help=$(echo "$help" | options_in)
from_manual=$(sed 's/\\-/-/g' "$manual" | options_in)
if [ "$from_help" != "$from_manual" ]; then
  echo "options that --help and the manual page do not share:"
  printf '%s\n' "$from_help" > help.options
  printf '%s\n' "$from_manual" > manual.options
  diff help.options manual.options || true
  rm -f help.options manual.options
  exit 1
fi
# Subcommands: the help's "Subcommands:" list against the page's section.
commands_in_help=$(echo "$help" | sed -n '/^Subcommands:/,$p' | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p' | sort)
commands_in_manual=$(sed -n '/^\.SH SUBCOMMANDS/,/^\.SH /p' "$manual" | sed -n '/^\.TP/{n;s/^\.B \([a-z]*\)$/\1/p}' | sort)
[ "$commands_in_help" = "$commands_in_manual" ] || {
  echo "subcommands: --help has" $commands_in_help "and the manual page" $commands_in_manual
  exit 1
}
[ "$("$program" --version)" = "aerovane $version" ] || { echo "--version: $("$program" --version)"; exit 1; }
grep -q "^\.TH AEROVANE 6 .*\"Aerovane $version\"" "$manual" || { echo "the manual page is not of $version"; exit 1; }
