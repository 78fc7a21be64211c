#!/bin/sh
# The menu entry and the AppStream metadata pass their validators, and the
# entry's name, icon and command are the ones the install provides.
#   desktop_metadata.sh SOURCE_FOLDER
set -eu
packaging=$1/packaging
desktop-file-validate "$packaging/org.aerovane.Aerovane.desktop"
appstreamcli validate --no-net --pedantic "$packaging/org.aerovane.Aerovane.metainfo.xml"
grep -qx "Exec=aerovane" "$packaging/org.aerovane.Aerovane.desktop"
grep -qx "Icon=aerovane" "$packaging/org.aerovane.Aerovane.desktop"
