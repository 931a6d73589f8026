#!/usr/bin/env bash
# Usage: fresh-install.sh <velantro .deb> [end-to-end test binary]
# Installs the package with apt-get on a fresh Debian 12 root (debootstrap minbase: no compiler, no Qt, no
# fonts), checks that nothing the program loads is missing, starts it from its desktop entry's Exec line
# under a virtual X server and waits for its main window, then has the end-to-end test (by default the one
# of the build tree the package comes from) score a patient with the installed program and print both
# documents to a print server of its own, then removes the package and checks that none of its files
# remain. Needs root, debootstrap and the Debian mirror; takes a few minutes.
set -euo pipefail
deb=$(realpath "${1:?path to the .deb}")
e2e=$(realpath "${2:-$(dirname "$deb")/tests/e2e/e2e_real_binary}")
id=org.velantro.Velantro
title=" Velantro - Evaluación del riesgo de caries"
fail() { echo "FAIL: $*" >&2; exit 1; }
[[ $(id -u) -eq 0 ]] || fail "needs root (debootstrap, chroot)"
command -v debootstrap >/dev/null || fail "debootstrap is not installed (Debian package debootstrap)"
[[ -x $e2e ]] || fail "no end-to-end test at $e2e (make build makes it)"
mirror=$(sed -n 's/^URIs: //p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}

root=$(mktemp -d)
# It becomes the root's "/": the print server's filters run as user lp and must get through it.
chmod 755 "$root"
cleanup() {
  # What the checks left running inside the root goes first, so that its mounts come off.
  for p in /proc/[0-9]*; do
    [[ $(readlink "$p/root" 2>/dev/null) == "$root" ]] && kill -9 "${p#/proc/}" 2>/dev/null
  done
  umount "$root/dev" "$root/proc" 2>/dev/null || umount -l "$root/dev" "$root/proc" 2>/dev/null || true
  # Never through a mount still there: under dev/ that is the host's own /dev.
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
echo "== debootstrap minbase bookworm"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 || { cat "$root.log"; fail "debootstrap"; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive "$@"; }

for tool in g++ cc cmake make qmake6 moc; do
  ! in_root sh -c "command -v $tool" >/dev/null || fail "the fresh root already has $tool"
done
cp "$deb" "$root/tmp/"
pkg=/tmp/$(basename "$deb")
echo "== apt-get install ./$(basename "$deb")"
in_root apt-get update -q >/dev/null
in_root apt-get install -y -q "$pkg"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"

# Before anything else is installed: every library of the program, of its two modules and of the plugins
# Qt loads is there.
plugins=$root/usr/lib/x86_64-linux-gnu/qt6/plugins
for f in usr/bin/velantro usr/lib/x86_64-linux-gnu/velantro/libvelantro_{windows,print}.so "${plugins#"$root"/}"/platforms/libqxcb.so "${plugins#"$root"/}"/imageformats/libqsvg.so \
         "${plugins#"$root"/}"/iconengines/libqsvgicon.so "${plugins#"$root"/}"/printsupport/libcupsprintersupport.so; do
  [[ -f $root/$f ]] || fail "/$f is missing after the install"
  missing=$(in_root ldd "/$f" | grep 'not found' || true)
  [[ -z $missing ]] || fail "/$f lacks: $missing"
done
in_root fc-list | grep -q 'Liberation Serif' || fail "the Liberation fonts are not installed"

# The display for the check only, after the program, so it cannot have supplied anything the program needs.
in_root apt-get install -y -q --no-install-recommends xvfb xauth x11-utils >/dev/null
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$id.desktop")
[[ -n $exec_line ]] || fail "the desktop entry has no Exec line"
echo "== starting '$exec_line' from the desktop entry"
cat >"$root/tmp/start.sh" <<EOF
$exec_line >/tmp/velantro.log 2>&1 &
pid=\$!
for i in \$(seq 150); do
  if xwininfo -name "$title" 2>/dev/null | grep -q 'Map State: IsViewable'; then
    xwininfo -name "$title" | grep -E 'Window id|Width|Height'
    kill \$pid; wait \$pid 2>/dev/null; exit 0
  fi
  kill -0 \$pid 2>/dev/null || { echo "the program ended:"; cat /tmp/velantro.log; exit 1; }
  sleep 0.2
done
echo "no main window after 30 s:"; cat /tmp/velantro.log; kill \$pid; exit 1
EOF
in_root xvfb-run -a -s "-screen 0 1280x1024x24" sh /tmp/start.sh || fail "the main window did not show"

# Printing as a user prints, after the check above: the test's tools and a print server come only now. No
# service may start inside the root; the test starts the print server it talks to itself.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"
in_root apt-get install -y -q --no-install-recommends xdotool imagemagick poppler-utils procps \
  cups-daemon cups-client cups-filters >"$root/tmp/tools.log" 2>&1 || { cat "$root/tmp/tools.log"; fail "the test's tools"; }
program=$(in_root sh -c "command -v ${exec_line%% *}") || fail "the Exec line's program is not on PATH"
cp "$e2e" "$root/tmp/e2e_real_binary"
echo "== scoring, advising, noting and printing with $program"
in_root env VELANTRO_E2E_PROGRAM="$program" VELANTRO_E2E_SHOTS=/tmp/shots /tmp/e2e_real_binary \
  >"$root/tmp/e2e.log" 2>&1 || { cat "$root/tmp/e2e.log"; fail "the installed program did not print as expected"; }
# A test that found no print server to start skips, which is no proof of printing.
! grep -q '\[  SKIPPED \]' "$root/tmp/e2e.log" || { cat "$root/tmp/e2e.log"; fail "the printing test was skipped"; }
grep -E '^\[ +(OK|PASSED) +\]' "$root/tmp/e2e.log"
rm -f "$root/usr/sbin/policy-rc.d"

echo "== apt-get purge velantro"
mapfile -t files < <(in_root dpkg -L velantro | while read -r f; do [[ -f $root$f ]] && echo "$f"; done)
[[ ${#files[@]} -gt 0 ]] || fail "dpkg lists no files of velantro"
in_root apt-get purge -y -q velantro >/dev/null
! in_root dpkg -s velantro >/dev/null 2>&1 || fail "velantro is still installed"
for f in "${files[@]}"; do
  [[ ! -e $root$f ]] || fail "$f is left after the removal"
done
echo "package $(basename "$deb") installs on a fresh Debian 12, starts from its menu entry, prints and removes cleanly"
