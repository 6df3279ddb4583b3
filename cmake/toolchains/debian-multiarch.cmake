# What the Debian cross toolchain files share. Each sets, before including
# this: DRAVOLIN_TRIPLE (the cross compiler's prefix), DRAVOLIN_PROCESSOR,
# DRAVOLIN_MULTIARCH (the library directory under /usr/lib), DRAVOLIN_QEMU
# and DRAVOLIN_DEBIAN_ARCH.
# Libraries of that architecture come from Debian's multiarch packages
# (for example qt6-base-dev:arm64) under /usr/lib/<multiarch>; programs run
# under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${DRAVOLIN_PROCESSOR})
set(CMAKE_C_COMPILER ${DRAVOLIN_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${DRAVOLIN_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${DRAVOLIN_MULTIARCH})
# The emulator finds the dynamic loader and C library of Debian's multiarch
# libc6 (a dependency of every foreign -dev package), not the cross
# toolchain's copy, under which new threads hang in qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR ${DRAVOLIN_QEMU})

set(CMAKE_FIND_ROOT_PATH / /usr/${DRAVOLIN_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Debian architecture of what this builds, for the package's name and
# control file.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${DRAVOLIN_DEBIAN_ARCH})
