# Cross-building for Debian arm64 with Debian's cross compiler (aarch64-linux-gnu-g++).
# Libraries of that architecture come from Debian's multiarch packages
# (for example qt6-base-dev:arm64) under /usr/lib/aarch64-linux-gnu; programs run
# under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The emulator finds the dynamic loader and C library of Debian's multiarch
# libc6 (a dependency of every foreign -dev package), not the cross
# toolchain's copy, under which new threads hang in qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

set(CMAKE_FIND_ROOT_PATH / /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Debian architecture of what this builds, for the package's name and
# control file.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
