#!/bin/sh
# make install into a staging root (DESTDIR, prefix /usr), the installed
# game run from another folder with an empty home, through the menus and a
# battle: it finds its data from its own folder, writes only in the home's
# XDG folders and leaves the installed tree as it was; then make uninstall
# takes every file away.
#   install_tree.sh BUILD_FOLDER SOURCE_FOLDER WORK_FOLDER
set -eu
build=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work/home" "$work/elsewhere"
fail() { echo "FAIL: $*"; exit 1; }

# The component keeps this test's manifest apart from the one `make
# install` leaves for `make uninstall`.
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr --component Unspecified >/dev/null
manifest="$build/install_manifest_Unspecified.txt"
usr="$work/stage/usr"
for file in bin/aerovane share/aerovane/avn.qda share/aerovane/brief.avn \
            share/aerovane/planecom.avn share/aerovane/ruletest.avn share/aerovane/BGM1.mid \
            share/aerovane/MENUBGM.mid share/aerovane/wav/wav_gun77.wav \
            share/aerovane/bmp/smoke.bmp share/aerovane/AtlasBMP/map1.bmp \
            share/aerovane/Append/kouka.apm share/applications/org.aerovane.Aerovane.desktop \
            share/metainfo/org.aerovane.Aerovane.metainfo.xml share/man/man6/aerovane.6.gz \
            share/doc/aerovane/copyright share/icons/hicolor/16x16/apps/aerovane.png \
            share/icons/hicolor/256x256/apps/aerovane.png; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
# Only what the game reads: nothing a run of the build folder left there.
for stray in Options.avn appendlog.avn bootlog.txt lastbattle.avr snapshot; do
  [ ! -e "$usr/share/aerovane/$stray" ] || fail "$stray was installed"
done

tree() { (cd "$work/stage" && find . -type f -exec md5sum {} + | sort); }
before=$(tree)
run() { (cd "$work/elsewhere" && env -i HOME="$work/home" PATH=/usr/bin:/bin "$@"); }
run "$usr/bin/aerovane" --headless --frames 300 --script "$source/tests/shell/title_to_menu.txt" ||
  fail "the installed game did not run"
run "$usr/bin/aerovane" --headless --mission 1 --autopilot --frames 600 >/dev/null ||
  fail "the installed game did not play a battle"
[ -f "$work/home/.local/share/aerovane/lastbattle.avr" ] || fail "the battle's replay was not kept"
[ "$(tree)" = "$before" ] || fail "the runs changed the installed tree"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the run wrote in the current folder"
for file in .config/aerovane/Options.avn .local/state/aerovane/bootlog.txt; do
  [ -f "$work/home/$file" ] || fail "$file was not written"
done
[ -d "$work/home/.local/share/aerovane/Append" ] || fail "the player's mission folder was not made"

paths=$(run "$usr/bin/aerovane" --print-paths)
echo "$paths" | grep -qx "mode  *installed" || fail "not installed: $paths"
echo "$paths" | grep -qx "data (read)  *$usr/share/aerovane/" || fail "data: $paths"
echo "$paths" | grep -qx "options  *$work/home/.config/aerovane/Options.avn" || fail "$paths"
paths=$(run env XDG_DATA_HOME=relative XDG_STATE_HOME=/state "$usr/bin/aerovane" --print-paths)
echo "$paths" | grep -qx "play log  *$work/home/.local/share/aerovane/appendlog.avn" ||
  fail "a relative XDG_DATA_HOME was taken: $paths"
echo "$paths" | grep -qx "boot log  *//*state/aerovane/bootlog.txt" || fail "$paths"
touch "$usr/bin/portable"
run "$usr/bin/aerovane" --print-paths | grep -qx "mode  *portable" || fail "the portable file"
rm "$usr/bin/portable"

DESTDIR="$work/stage" cmake -DMANIFEST="$manifest" -P "$source/packaging/uninstall.cmake" >/dev/null
left=$(cd "$work/stage" && find . -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$usr/share/aerovane" ] || fail "share/aerovane is left after uninstall"
[ ! -e "$usr/share/doc/aerovane" ] || fail "share/doc/aerovane is left after uninstall"
rm -rf "$work"
