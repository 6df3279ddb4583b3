#!/bin/sh
# Installs what Dravolin needs from Debian 12's packages: to build and run
# it, or with --test also everything that tools/run-tests.sh runs: the
# tests, benchmarks, fuzzers, the web edition in node and headless
# Chromium, the cross builds under qemu-user and wine, and the arm64 and
# armhf packages (multiarch Qt beside the native one). A test run then
# changes nothing on the machine. Works as root, or as a user with sudo.
set -eu

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

packages="build-essential cmake pkg-config qt6-base-dev qt6-qpa-plugins qt6-translations-l10n
    libfontconfig-dev fonts-wine"
if [ "${1:-}" = "--test" ]; then
    # The Raspberry Pi packages are cross-built against Debian's arm64 and
    # armhf Qt, installed beside this machine's.
    native=$(dpkg --print-architecture)
    for arch in arm64 armhf; do
        [ "$arch" = "$native" ] && continue
        dpkg --print-foreign-architectures | grep -qx "$arch" || $sudo dpkg --add-architecture "$arch"
        packages="$packages crossbuild-essential-$arch qt6-base-dev:$arch libfontconfig-dev:$arch"
    done
    packages="$packages libgtest-dev libbenchmark-dev clang libclang-rt-14-dev locales
        xvfb xauth x11-utils openbox libxcb1-dev desktop-file-utils appstream dpkg-dev file
        dbus at-spi2-core python3-pyatspi librsvg2-bin imagemagick qt6-base-dev-tools
        googletest g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-i686-linux-gnu
        g++-mingw-w64-x86-64-posix qemu-user wine wine64
        clang-14 lld-14 llvm-14 binaryen zopfli wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
        nodejs chromium chromium-driver python3-selenium firefox-esr webkit2gtk-driver libgl1-mesa-dri lintian"
    # Debian's npm, unless the machine's nodejs brings its own.
    command -v npm > /dev/null 2>&1 || packages="$packages npm"
fi

$sudo apt-get update
# shellcheck disable=SC2086  # the list is meant to split
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $packages

if [ "${1:-}" = "--test" ]; then
    # puppeteer-core drives Firefox over WebDriver BiDi in the browser tests;
    # it downloads no browser.
    tests=/usr/local/lib/dravolin-tests
    if ! [ -f "$tests/node_modules/puppeteer-core/package.json" ]; then
        $sudo env PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$tests" --no-audit --no-fund --no-save \
            --no-update-notifier puppeteer-core@22.15.0
    fi
fi

if [ "${1:-}" = "--test" ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    # The window and number tests run once more as a Russian user.
    $sudo localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
