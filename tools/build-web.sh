#!/bin/sh
# Builds the web edition: the calculation core for wasm32-wasi with
# Debian's clang-14, for size (it is inlined into the page), then
# OUT/dravolin.html (one self-contained page) and OUT/site/ (the same for
# a static host, installable and offline). OUT is build-web unless named.
# Installs what it needs from Debian first, as root or with sudo, unless
# DRAVOLIN_NO_INSTALL is set (as in a test run), when a missing package
# is an error.
#   sh tools/build-web.sh [OUT]
set -eu
cd "$(dirname "$0")/.."
out=${1:-build-web}

# llvm-14 has llvm-ar-14, which CMake archives with under LTO.
packages="cmake make clang-14 lld-14 llvm-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
    libclang-rt-14-dev-wasm32 binaryen zopfli nodejs librsvg2-bin"
missing=""
for package in $packages; do
    dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing="$missing $package"
done
if [ -n "$missing" ]; then
    if [ -n "${DRAVOLIN_NO_INSTALL:-}" ]; then
        echo "missing packages:$missing (sh tools/install-deps.sh --test installs them)" >&2
        exit 1
    fi
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    # shellcheck disable=SC2086  # the list is meant to split
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

cmake -S . -B "$out/wasm" -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/wasm32-wasi.cmake \
    -DCMAKE_BUILD_TYPE=MinSizeRel "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" \
    -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON -DDRAVOLIN_BUILD_UI=OFF -DDRAVOLIN_BUILD_TESTS=OFF \
    -DDRAVOLIN_BUILD_BENCHMARKS=OFF -Wno-dev > /dev/null
cmake --build "$out/wasm" --target dravolin_web dravolin_inflate -j "$(nproc)" > /dev/null
# Binaryen's optimizer shrinks what clang gives by about a sixth; it keeps
# the floating-point operations as they are, and the node tests hold every
# recorded figure of the module against the native core's. The module's
# lowest KiB holds nothing (wasm-ld puts the data at 1024 and the stack
# above it), so that constant addresses fold into the loads' and stores'
# offsets: 4,5 KB less.
wasm-opt -Oz --converge --low-memory-unused "$out/wasm/dravolin.wasm" -o "$out/wasm/dravolin.opt.wasm"
mv "$out/wasm/dravolin.opt.wasm" "$out/wasm/dravolin.wasm"
for size in 192 512; do
    rsvg-convert -w $size -h $size ui/icons/dravolin.svg -o "$out/wasm/icon-$size.png"
done
node web/bundle.js "$out/wasm/dravolin.wasm" "$out/wasm/inflate.wasm" "$out/wasm/icon-192.png" "$out/wasm/icon-512.png" "$out"
