#!/bin/sh
# The Debian package as a player meets it, run by hand as root (make
# package-check): lintian finds no error and no warning, apt installs it,
# the menu entry's command starts the game, a battle played by a user who
# is not root writes only under that user's home, and apt remove leaves no
# file of the package behind.
#   packaging/check_package.sh [BUILD_FOLDER]
set -eu
build=$(cd "${1:-build}" && pwd)
deb=$(ls "$build"/aerovane_*.deb | tail -n 1)
player=avn-check-player
marker=$(mktemp)
installed=$(mktemp)
trap 'rm -f "$marker" "$installed"; userdel -r "$player" 2>/dev/null || true' EXIT

echo "== lintian $deb"
lintian --fail-on error,warning --display-info "$deb"

echo "== apt install"
DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb"
dpkg -L aerovane > "$installed"
/usr/games/aerovane --version

echo "== a battle played by $player"
useradd --create-home --shell /bin/sh "$player"
home=$(getent passwd "$player" | cut -d: -f6)
# The menu entry's command, found on the player's own PATH (/usr/games).
command=$(sed -n 's/^Exec=//p' /usr/share/applications/org.aerovane.Aerovane.desktop)
found=$(su - "$player" -c "command -v $command")
[ "$found" = /usr/games/aerovane ] || { echo "the menu entry's $command is $found"; exit 1; }
touch "$marker"
sleep 1
su - "$player" -c "$command --headless --mission 1 --autopilot --frames 2400 && $command --print-paths"
# Whatever the player's run made is the player's: it must all lie in the
# home folder, and nothing in /usr may have changed.
written=$( (find / -xdev -user "$player" ! -path "$home" ! -path "$home/*" 2>/dev/null;
            find /usr -xdev -newer "$marker" 2>/dev/null) || true)
[ -z "$written" ] || { echo "written outside $home:"; echo "$written"; exit 1; }
for file in .config/aerovane/Options.avn .local/share/aerovane/lastbattle.avr \
            .local/state/aerovane/bootlog.txt; do
  [ -f "$home/$file" ] || { echo "$home/$file was not written"; exit 1; }
done
find "$home" -newer "$marker" -type f

echo "== apt remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y aerovane
left=$(while read -r path; do [ -f "$path" ] && echo "$path"; done < "$installed" || true)
[ -z "$left" ] || { echo "left behind:"; echo "$left"; exit 1; }
[ ! -e /usr/share/aerovane ] || { echo "/usr/share/aerovane is left behind"; exit 1; }
echo "package check passed"
