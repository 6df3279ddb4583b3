#!/bin/sh
# Builds the Debian package of Dravolin for ARCH (amd64, arm64 or armhf) as
# build-ARCH/dravolin_<version>_<ARCH>.deb, cross-building with Debian's
# cross compilers where ARCH is not this machine's. First installs what it
# needs from Debian 12 (multiarch: the foreign -dev packages beside the
# native ones), as root or with sudo, unless DRAVOLIN_NO_INSTALL is set (as
# in a test run, after tools/install-deps.sh --test), when a missing
# package is an error.
#   sh tools/build-deb.sh arm64          the package
#   sh tools/build-deb.sh arm64 --test   also its core and window tests (under
#                                        qemu-user when foreign) and the
#                                        package checks
set -eu
cd "$(dirname "$0")/.."

arch=${1:-}
test=${2:-}
case "$arch" in
    amd64) triple=x86_64-linux-gnu ;;
    arm64) triple=aarch64-linux-gnu ;;
    armhf) triple=arm-linux-gnueabihf ;;
    *) echo "usage: $0 amd64|arm64|armhf [--test]" >&2; exit 2 ;;
esac
native=$(dpkg --print-architecture)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
common="cmake dpkg-dev file fonts-wine qt6-translations-l10n"
if [ "$arch" = "$native" ]; then
    packages="build-essential qt6-base-dev libfontconfig-dev $common"
else
    packages="crossbuild-essential-$arch qt6-base-dev-tools qt6-base-dev:$arch libfontconfig-dev:$arch $common"
fi
if [ "$test" = "--test" ]; then
    packages="$packages googletest xvfb xauth x11-utils desktop-file-utils appstream locales lintian"
    [ "$arch" = "$native" ] || packages="$packages qemu-user"
fi
# shellcheck disable=SC2086  # the lists are meant to split
if ! dpkg -s $packages > /dev/null 2>&1; then
    if [ -n "${DRAVOLIN_NO_INSTALL:-}" ]; then
        echo "missing packages for $arch (sh tools/install-deps.sh --test installs them)" >&2
        exit 1
    fi
    if [ "$arch" != "$native" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
        $sudo dpkg --add-architecture "$arch"
    fi
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages
fi

build=build-$arch
set -- -DCMAKE_BUILD_TYPE=Release -DDRAVOLIN_BUILD_BENCHMARKS=OFF
if [ "$arch" != "$native" ]; then
    # Qt's host tools (moc, uic, rcc) come from this machine's Qt.
    set -- "$@" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$triple.cmake" -DQT_HOST_PATH=/usr
fi
if [ "$test" = "--test" ]; then
    set -- "$@" -DDRAVOLIN_BUILD_TESTS=ON -DDRAVOLIN_PACKAGE_TESTS=ON \
        -DDRAVOLIN_GTEST_SOURCE_DIR=/usr/src/googletest
else
    set -- "$@" -DDRAVOLIN_BUILD_TESTS=OFF
fi
cmake -S . -B "$build" "$@" > /dev/null
cmake --build "$build" -j "$(nproc)"

if [ "$test" = "--test" ]; then
    ctest --test-dir "$build" --output-on-failure -L "core|window"
    ctest --test-dir "$build" --output-on-failure -R install_and_package
fi
(cd "$build" && rm -f dravolin_*.deb && cpack -G DEB > /dev/null)
ls "$build"/dravolin_*_"$arch".deb
