#!/bin/sh
# Builds the calculation core and its tests for arm64, armhf, i386 and
# 64-bit Windows with Debian's cross compilers, linked statically, and runs
# them under qemu-user and wine: the same tables and golden passes must
# hold everywhere. Names one or more targets to run only those.
set -eu
cd "$(dirname "$0")/.."

targets=${*:-aarch64-linux-gnu arm-linux-gnueabihf i686-linux-gnu x86_64-w64-mingw32}

# wine keeps its prefix in the build tree, quiet and without the .NET and
# browser installers it would otherwise offer.
export WINEPREFIX="$PWD/build-wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

for target in $targets; do
    echo "== $target"
    start=$(date +%s)
    cmake -S . -B "build-$target" -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$target.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DDRAVOLIN_BUILD_UI=OFF -DDRAVOLIN_BUILD_BENCHMARKS=OFF \
        -DDRAVOLIN_GTEST_SOURCE_DIR=/usr/src/googletest -DCMAKE_EXE_LINKER_FLAGS=-static > /dev/null
    cmake --build "build-$target" -j "$(nproc)" > /dev/null
    ctest --test-dir "build-$target" --output-on-failure
    echo "== $target: $(($(date +%s) - start)) s"
done
