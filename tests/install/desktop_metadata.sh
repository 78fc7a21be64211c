#!/bin/sh
# The menu entry and the AppStream metadata pass their validators, the
# entry's icon and command are the ones the install provides, and the
# metadata's latest release is the version the build is made as.
#   desktop_metadata.sh SOURCE_FOLDER VERSION
set -eu
packaging=$1/packaging
version=$2
desktop-file-validate "$packaging/org.aerovane.Aerovane.desktop"
appstreamcli validate --no-net --pedantic "$packaging/org.aerovane.Aerovane.metainfo.xml"
grep -qx "Exec=aerovane" "$packaging/org.aerovane.Aerovane.desktop"
grep -qx "Icon=aerovane" "$packaging/org.aerovane.Aerovane.desktop"
grep -q "<release version=\"$version\"" "$packaging/org.aerovane.Aerovane.metainfo.xml" ||
  { echo "the metadata has no release $version"; exit 1; }
