#!/usr/bin/env bash
# Usage: package.sh <build dir> [<cpack>]
# Builds the Debian package from the build tree into a scratch directory, unpacks it into a temporary root
# and checks that the program, its menu entry, icons and metadata land where desktops look for them.
set -euo pipefail
build=$1
cpack=${2:-cpack}
here=$(cd "$(dirname "$0")" && pwd)
id=org.velantro.Velantro
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v dpkg-deb >/dev/null || fail "dpkg-deb is not installed (Debian package dpkg)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=make-deb.sh
source "$here/make-deb.sh"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr

[[ -x $usr/bin/velantro ]] || fail "usr/bin/velantro is missing or not executable"
[[ -f $usr/share/applications/$id.desktop ]] || fail "usr/share/applications/$id.desktop is missing"
[[ -f $usr/share/metainfo/$id.metainfo.xml ]] || fail "usr/share/metainfo/$id.metainfo.xml is missing"
[[ -f $usr/share/icons/hicolor/scalable/apps/$id.svg ]] || fail "the scalable icon is missing"
# The windows and print modules in the program's private folder: the program looks for the windows from its
# own folder, and they for printing.
for module in windows print; do
  modules=("$usr"/lib/*/velantro/libvelantro_$module.so)
  [[ -f ${modules[0]} ]] || fail "the $module module is not in usr/lib/<multiarch>/velantro"
  [[ ! -x ${modules[0]} ]] || fail "the $module module is executable"
done
module_dir=${modules[0]#"$usr/"}
module_dir=${module_dir%/*}
grep -qaF "../$module_dir" "$usr/bin/velantro" || fail "the program does not look for its windows in $module_dir"
grep -qaF "../$module_dir" "$usr/$module_dir/libvelantro_windows.so" ||
  fail "the windows do not look for printing in $module_dir"

# A PNG's width and height sit big-endian at bytes 16 and 20 of its header chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $png ]] || fail "the ${size}x${size} icon is missing"
  [[ $(png_size "$png") == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $(png_size "$png")"
done

# Nothing outside the places a desktop application belongs.
belongs='^\./usr/(bin/velantro|lib/[^/]+/velantro/libvelantro_(windows|print)\.so|share/(applications|metainfo|icons/hicolor)/'
belongs+='|share/(doc/velantro/(copyright|changelog\.gz)|man/man1/velantro\.1\.gz|lintian/overrides/velantro)$)'
stray=$(cd "$root" && find . -type f | grep -v -E "$belongs" || true)
[[ -z $stray ]] || fail "unexpected files in the package: $stray"

depends=$(dpkg-deb -f "$deb" Depends)
# The package names alone, versions dropped, one a line.
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libcups2 libqt6svg6 \
         qt6-qpa-plugins fonts-liberation2; do
  grep -qxF "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
# Qt's Wayland plugin, so that a Wayland desktop runs the program natively.
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -q -E '(^|, )qt6-wayland(,|$| )' <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"
section=$(dpkg-deb -f "$deb" Section)
[[ $section == science || $section == education ]] || fail "Section is '$section'"
[[ -n $(dpkg-deb -f "$deb" Maintainer) ]] || fail "the package names no maintainer"
[[ -n $(dpkg-deb -f "$deb" Description) ]] || fail "the package has no description"

"$here/validate.sh" "$usr/share" "$usr/share/applications/$id.desktop" "$usr/share/metainfo/$id.metainfo.xml"
echo "package $(basename "$deb") installs correctly"
