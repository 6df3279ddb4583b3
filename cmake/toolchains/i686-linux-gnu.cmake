# Cross-building for Debian i386 with Debian's cross compiler (i686-linux-gnu-g++).
set(DRAVOLIN_TRIPLE i686-linux-gnu)
set(DRAVOLIN_PROCESSOR i686)
set(DRAVOLIN_MULTIARCH i386-linux-gnu)
set(DRAVOLIN_QEMU qemu-i386)
set(DRAVOLIN_DEBIAN_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)
