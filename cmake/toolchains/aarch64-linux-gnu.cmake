# Cross-building for Debian arm64 with Debian's cross compiler (aarch64-linux-gnu-g++).
set(DRAVOLIN_TRIPLE aarch64-linux-gnu)
set(DRAVOLIN_PROCESSOR aarch64)
set(DRAVOLIN_MULTIARCH aarch64-linux-gnu)
set(DRAVOLIN_QEMU qemu-aarch64)
set(DRAVOLIN_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
