#!/bin/sh
# The Debian package of the build, made in a folder of its own: the game in
# /usr/games with its data, menu entry, manual page and copyright, library
# dependencies found by dpkg-shlibdeps beside the fonts, and lintian finds no
# error and no warning. (make package-check also installs and plays it.)
#   debian_package.sh BUILD_FOLDER WORK_FOLDER
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/aerovane_*_*.deb)
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in ./usr/games/aerovane ./usr/share/aerovane/avn.qda ./usr/share/aerovane/wav/wav_ok.wav \
            ./usr/share/applications/org.aerovane.Aerovane.desktop \
            ./usr/share/icons/hicolor/48x48/apps/aerovane.png ./usr/share/man/man6/aerovane.6.gz \
            ./usr/share/doc/aerovane/copyright ./usr/share/doc/aerovane/changelog.gz; do
  echo "$contents" | grep -qx "$file" || fail "$file is not in the package"
done
! echo "$contents" | grep -q "^\./usr/bin/" || fail "the package has /usr/bin"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libsdl2-2.0-0 libfluidsynth3 libgtkmm-3.0-1v5 fonts-ipafont-gothic; do
  echo "$depends" | grep -q "\b$package\b" || fail "Depends lacks $package: $depends"
done
report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
rm -rf "$work"
