#!/bin/sh
# Installs the Debian packages that building and testing Quenvar need, only those missing;
# given package names, those instead.
set -eu

if [ $# -gt 0 ]; then
    packages="$*"
else
packages="cmake ninja-build g++ make pkg-config googletest libgtest-dev libgmock-dev \
libbenchmark-dev libfontconfig-dev qt6-base-dev qt6-svg-dev libqt6svg6 libgl-dev fonts-dejavu-core \
dpkg-dev file lintian appstream desktop-file-utils groff-base"
# Records' spectra: FFTW's fast transform.
packages="$packages libfftw3-dev"
# The translations: lupdate and lrelease, their CMake package, and Qt's own translated texts.
packages="$packages qt6-l10n-tools qt6-tools-dev qt6-translations-l10n"
# The report tests read the PDF back as text (pdftotext) and pages (pdftoppm).
packages="$packages poppler-utils"
# The screen-reader test: an X server, a private D-Bus session, the AT-SPI bus and its
# Python client (for the system's python3).
packages="$packages xvfb xauth dbus-x11 at-spi2-core python3-pyatspi"
# Debian 13 ships Qt's SVG icon engine apart from the SVG library; Debian 12 has it in libqt6svg6.
. /etc/os-release
case "${VERSION_CODENAME:-}" in
    bookworm) ;;
    # Qt 6.8's X11 plugin needs the cursor library, which Qt 6.4 did not.
    *) packages="$packages qt6-svg-plugins libxcb-cursor0" ;;
esac
fi

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "Missing packages:$missing; run this as root or install sudo." >&2
    exit 1
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
