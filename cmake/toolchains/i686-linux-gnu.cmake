# Cross-building for Debian i386 with Debian's cross compiler (i686-linux-gnu-g++).
# Libraries of that architecture come from Debian's multiarch packages
# (for example qt6-base-dev:i386) under /usr/lib/i386-linux-gnu; programs run
# under qemu-i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
# The emulator finds the dynamic loader and C library of Debian's multiarch
# libc6 (a dependency of every foreign -dev package), not the cross
# toolchain's copy, under which new threads hang in qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386)

set(CMAKE_FIND_ROOT_PATH / /usr/i686-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Debian architecture of what this builds, for the package's name and
# control file.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
