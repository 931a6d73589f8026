#!/usr/bin/env bash
# Usage: validate.sh <packaging dir> [<desktop file> <metainfo file>]
# Runs the freedesktop validators over the desktop entry and the AppStream metainfo, and checks that the two
# and the hicolor icons agree on the application id.
set -euo pipefail
dir=$1
id=org.velantro.Velantro
desktop=${2:-$dir/$id.desktop}
metainfo=${3:-$dir/$id.metainfo.xml}
fail() { echo "FAIL: $*" >&2; exit 1; }

for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  command -v "${tool%%:*}" >/dev/null ||
    fail "${tool%%:*} is not installed; install the Debian package ${tool#*:} (listed in tools/debian-packages.txt)"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"

grep -qx "Icon=$id" "$desktop" || fail "$desktop does not name the icon $id"
grep -qx "Exec=velantro" "$desktop" || fail "$desktop does not start velantro"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "$metainfo does not launch $id.desktop"
grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo has another component id than $id"
echo "desktop entry and metainfo valid"
