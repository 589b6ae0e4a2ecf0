# Cross-building the engine and its suite for another Debian architecture
# with Debian's cross compilers (g++-TRIPLET), run there under qemu-user.
# TORVANE_CROSS_TRIPLET names the GNU triplet (s390x-linux-gnu,
# aarch64-linux-gnu, arm-linux-gnueabihf); the compilers, the target's root (Debian's
# /usr/TRIPLET) and the emulator follow from it.
if(NOT TORVANE_CROSS_TRIPLET)
  message(FATAL_ERROR "CrossToolchain.cmake needs TORVANE_CROSS_TRIPLET, such as s390x-linux-gnu")
endif()
# The checks CMake compiles while configuring read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TORVANE_CROSS_TRIPLET)

set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${TORVANE_CROSS_TRIPLET}")
set(CMAKE_C_COMPILER ${TORVANE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TORVANE_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${TORVANE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Target programs run under qemu-user, with the target's libraries; the
# wrapper leaves the build machine's own programs (Python) to run natively.
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CMAKE_CURRENT_LIST_DIR}/run-target.sh qemu-${CMAKE_SYSTEM_PROCESSOR} /usr/${TORVANE_CROSS_TRIPLET})
