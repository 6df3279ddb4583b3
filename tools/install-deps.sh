#!/bin/sh
# Installs what Dravolin needs from Debian 12's packages: to build and run
# it, or with --test also to run every test, benchmark, fuzzer and the
# package checks, and to build the web edition and test it in node and
# headless Chromium. Works as root, or as a user with sudo.
set -eu

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

packages="build-essential cmake pkg-config qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
    libfontconfig-dev fonts-wine"
if [ "${1:-}" = "--test" ]; then
    packages="$packages libgtest-dev libbenchmark-dev clang libclang-rt-14-dev locales
        xvfb xauth x11-utils libxcb1-dev desktop-file-utils appstream dpkg-dev file
        dbus at-spi2-core python3-pyatspi librsvg2-bin imagemagick
        googletest g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
        g++-mingw-w64-x86-64-posix qemu-user wine wine64
        clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
        nodejs chromium chromium-driver python3-selenium lintian"
fi

$sudo apt-get update
# shellcheck disable=SC2086  # the list is meant to split
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages

if [ "${1:-}" = "--test" ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    # The window and number tests run once more as a Russian user.
    $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
