#!/bin/sh
# Unpacks the Debian package into a temporary directory and runs the program found there.
# Usage: check-unpacked.sh PACKAGE_DIR VERSION SHEET
set -eu

package_dir=$1
version=$2
sheet=$3

deb="$package_dir/quenvar_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

status=0
for file in bin/quenvar lib/quenvar/libquenvar-window.so lib/quenvar/libquenvar-core.so \
    lib/quenvar/libquenvar-print.so share/doc/quenvar/guide.html share/doc/quenvar/copyright \
    share/doc/quenvar/changelog.gz share/applications/quenvar.desktop \
    share/mime/packages/quenvar-mc.xml share/icons/hicolor/scalable/apps/quenvar.svg \
    share/metainfo/io.github.quenvar.Quenvar.metainfo.xml share/man/man1/quenvar.1.gz; do
    [ -f "$root/usr/$file" ] || { echo "missing /usr/$file" >&2; status=1; }
done

for field in Maintainer Section Description Depends; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || { echo "empty field $field" >&2; status=1; }
done

# The unpacked program needs no display and nothing from the build tree.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C.UTF-8 "$root/usr/bin/quenvar" "$@"
}

got=$(run --version)
[ "$got" = "quenvar $version" ] || { echo "--version printed: $got" >&2; status=1; }

expected="A value 230 0
B relationship 460 0
C value 10 -5
D value 0 0
E value 0 0
F value 0 0
G value 0 0
H value 0 0
I value 0 0
J value 0 0
K value 0 0
L value 0 0
M relationship 470 -5
N value 0 0
O value 0 0"
got=$(run --run "$sheet")
[ "$got" = "$expected" ] || { printf 'quenvar --run printed:\n%s\n' "$got" >&2; status=1; }

# Every file of the package, checked as a whole: the launchable desktop entry is there.
appstreamcli validate-tree --no-net "$root" || status=1

exit $status
