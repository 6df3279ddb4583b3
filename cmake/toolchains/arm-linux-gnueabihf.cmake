# Cross-building for Debian armhf with Debian's cross compiler (arm-linux-gnueabihf-g++).
# Libraries of that architecture come from Debian's multiarch packages
# (for example qt6-base-dev:armhf) under /usr/lib/arm-linux-gnueabihf; programs run
# under qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# The emulator finds the dynamic loader and C library of Debian's multiarch
# libc6 (a dependency of every foreign -dev package), not the cross
# toolchain's copy, under which new threads hang in qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)

set(CMAKE_FIND_ROOT_PATH / /usr/arm-linux-gnueabihf)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Debian architecture of what this builds, for the package's name and
# control file.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
