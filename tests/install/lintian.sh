#!/usr/bin/env bash
# Usage: lintian.sh <build dir> [<cpack>]   or   lintian.sh <velantro .deb>
# Holds the Debian package to Debian's own checks: `lintian --pedantic` finds no error, no warning and no
# missing hardening; the program carries dpkg-buildflags' hardening (stack protector, fortified calls, full
# RELRO); the copyright file is machine-readable; the changelog, the AppStream release and the package name
# the same version.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
for tool in lintian:lintian dpkg-deb:dpkg dpkg-parsechangelog:dpkg-dev readelf:binutils; do
  command -v "${tool%%:*}" >/dev/null ||
    fail "${tool%%:*} is not installed (Debian package ${tool#*:}, listed in tools/debian-packages.txt)"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [[ $1 == *.deb ]]; then
  deb=$(realpath "$1")
else
  build=$1
  cpack=${2:-cpack}
  # shellcheck source=make-deb.sh
  source "$(dirname "$0")/make-deb.sh"
fi

# Info tags are shown too, because lintian reports the missing hardening only at that level.
status=0
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 || status=$?
grep -v '^running with root privileges' "$scratch/lintian.txt" || true
[[ $status -eq 0 ]] || fail "lintian reports errors or warnings (status $status)"
! grep -q '^[A-Z]: [^ ]*: hardening-' "$scratch/lintian.txt" || fail "lintian finds hardening missing"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
exe=$root/usr/bin/velantro
doc=$root/usr/share/doc/velantro

# What lintian leaves unchecked: the stack protector, and RELRO with BIND_NOW together (full RELRO).
readelf -lW "$exe" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
readelf -dW "$exe" | grep -q -E '\((FLAGS|FLAGS_1)\).*\b(BIND_NOW|NOW)\b' ||
  fail "the program is not linked with BIND_NOW"
symbols=$(readelf --dyn-syms -W "$exe")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the program is built without the stack protector"
# Fortification leaves no mark on a program whose calls it cannot check (see the lintian overrides), so the
# build tree's own compile commands show it; a .deb alone cannot.
if [[ -n ${build:-} ]]; then
  fortify=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS |
    grep -o -E -- '-D_FORTIFY_SOURCE=[0-9]+')
  commands=$(grep '"command":' "$build/compile_commands.json")
  unfortified=$(grep -c -v -F -- " $fortify " <<<"$commands" || true)
  [[ $unfortified -eq 0 ]] || fail "$unfortified of $(wc -l <<<"$commands") compile commands lack $fortify"
fi

# The copyright file in the machine-readable format: a header naming the format, then paragraphs that each
# give the files, their copyright and a licence whose text stands in the file.
awk -v RS= '
  NR == 1 {
    if ($0 !~ /^Format: https:\/\/www\.debian\.org\/doc\/packaging-manuals\/copyright-format\/1\.0\//)
      bad = "no Format header"
    next
  }
  /^Files:/ {
    files++
    if ($0 !~ /\nCopyright:/) bad = "a Files paragraph without Copyright"
    if (!match($0, /\nLicense: [^\n]+/)) { bad = "a Files paragraph without License"; next }
    name = substr($0, RSTART + 10, RLENGTH - 10)
    if (substr($0, RSTART + RLENGTH, 1) == "\n") text[name] = 1; else used[name] = 1
    next
  }
  /^License:/ { split($0, l, "\n"); text[substr(l[1], 10)] = 1 }
  END {
    if (!files) bad = "no Files paragraph"
    for (n in used) if (!(n in text)) bad = "no text for the licence " n
    if (bad) { print bad; exit 1 }
  }' "$doc/copyright" >"$scratch/dep5.txt" ||
  fail "usr/share/doc/velantro/copyright: $(cat "$scratch/dep5.txt")"

version=$(dpkg-deb -f "$deb" Version)
zcat "$doc/changelog.gz" >"$scratch/changelog"
logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version 2>"$scratch/parse.txt")
[[ ! -s $scratch/parse.txt ]] ||
  { cat "$scratch/parse.txt" >&2; fail "dpkg-parsechangelog rejects the changelog"; }
[[ $logged == "$version" ]] || fail "the changelog's latest entry is $logged, the package $version"
metainfo=$root/usr/share/metainfo/org.velantro.Velantro.metainfo.xml
released=$(grep -o -m1 '<release [^>]*version="[^"]*"' "$metainfo" | sed 's/.*version="//; s/"$//' || true)
[[ $released == "$version" ]] || fail "the metainfo's latest release is '${released}', the package $version"
appstreamcli validate --no-net --pedantic "$metainfo" >"$scratch/appstream.txt" 2>&1 ||
  { cat "$scratch/appstream.txt" >&2; fail "appstreamcli rejects the metainfo"; }

echo "package $(basename "$deb") passes lintian --pedantic"
