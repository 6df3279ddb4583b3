# Cross-building for Debian armhf with Debian's cross compiler (arm-linux-gnueabihf-g++).
set(DRAVOLIN_TRIPLE arm-linux-gnueabihf)
set(DRAVOLIN_PROCESSOR arm)
set(DRAVOLIN_MULTIARCH arm-linux-gnueabihf)
set(DRAVOLIN_QEMU qemu-arm)
set(DRAVOLIN_DEBIAN_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
