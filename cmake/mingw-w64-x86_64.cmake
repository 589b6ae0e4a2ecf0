# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers (the
# POSIX thread model, for std::thread and std::mutex), used for Qt itself and
# for the program. TORVANE_QT_WINDOWS names the Qt built for Windows (see
# scripts/windows-qt.sh); the host's Qt of the same version gives the tools
# (moc, uic, rcc) that run during the build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TORVANE_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER ${TORVANE_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${TORVANE_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${TORVANE_MINGW_TRIPLET}-windres REQUIRED)

# Libraries, headers and CMake packages come from the mingw-w64 tree and the
# Windows Qt only, never from the host; programs run during the build are the
# host's.
set(CMAKE_FIND_ROOT_PATH /usr/${TORVANE_MINGW_TRIPLET})
if(TORVANE_QT_WINDOWS)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TORVANE_QT_WINDOWS}")
  list(APPEND CMAKE_PREFIX_PATH "${TORVANE_QT_WINDOWS}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config would otherwise answer with the host's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${TORVANE_MINGW_TRIPLET}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} /usr/${TORVANE_MINGW_TRIPLET})

# The host's Qt tools; Debian keeps its CMake packages under the multiarch
# folder.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr)
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  file(GLOB _torvane_host_qt_cmake LIST_DIRECTORIES true /usr/lib/*-linux-gnu/cmake/Qt6HostInfo)
  if(_torvane_host_qt_cmake)
    list(GET _torvane_host_qt_cmake 0 _torvane_host_qt_cmake)
    get_filename_component(QT_HOST_PATH_CMAKE_DIR "${_torvane_host_qt_cmake}" DIRECTORY)
  endif()
endif()
