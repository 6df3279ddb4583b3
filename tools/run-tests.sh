#!/bin/sh
# Builds Dravolin, with warnings as errors, and runs every check: the unit
# and window tests and the web edition in node and headless Chromium, the
# same tests and the fuzzers under AddressSanitizer and UBSan (with the
# extended type's portable arithmetic, so that the x87 differential test
# runs natively on both of its paths), the core's
# tests cross-built for arm64, armhf, i386 and Windows under qemu and wine,
# the arm64 and armhf packages with their core and window tests under qemu,
# and the Debian package checks. FUZZ_SECONDS sets each fuzzer's time
# (default 30).
set -eu
cd "$(dirname "$0")/.."
# Everything is installed by tools/install-deps.sh --test: the scripts
# below install nothing in the middle of a run.
export DRAVOLIN_NO_INSTALL=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release \
    -DDRAVOLIN_BUILD_TESTS=ON -DDRAVOLIN_BUILD_BENCHMARKS=ON -DDRAVOLIN_PACKAGE_TESTS=ON \
    -DDRAVOLIN_WEB_TESTS=ON -DDRAVOLIN_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$(nproc)"
# The main build's tests first, so that a fault shows before the long runs.
ctest --test-dir build --output-on-failure

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDRAVOLIN_BUILD_UI=ON -DDRAVOLIN_BUILD_BENCHMARKS=OFF -DDRAVOLIN_BUILD_FUZZERS=ON \
    -DDRAVOLIN_WARNINGS_AS_ERRORS=ON -DDRAVOLIN_PORTABLE_EXTENDED=ON \
    -DDRAVOLIN_FUZZ_SECONDS="${FUZZ_SECONDS:-30}" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake --build build-sanitize -j "$(nproc)"

# The fuzzers run for a fixed time each, two at once; the tests one by one.
ctest --test-dir build-sanitize --output-on-failure -LE fuzz
ctest --test-dir build-sanitize --output-on-failure -L fuzz -j 2
sh tools/cross-test.sh
# The Raspberry Pi packages: cross-built, their tests under qemu-user.
sh tools/build-deb.sh arm64 --test
sh tools/build-deb.sh armhf --test
