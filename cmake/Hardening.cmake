# The hardening Debian gives its packages, for builds made without Debian's
# tools: position-independent executables, a stack protector, stack clash
# protection, control-flow protection on x86-64, fortified libc calls and full
# RELRO with immediate binding. Fortified calls need the optimiser, so
# optimised configurations only. Sanitizer builds go without: the sanitizers
# check memory themselves, and fortified calls would get past their
# interceptors. The Debian package turns this off and uses dpkg-buildflags,
# with the same additions in debian/rules.
option(TORVANE_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(TORVANE_HARDENING AND NOT TORVANE_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
    -Werror=format-security $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options(-fcf-protection)
  endif()
  if(WIN32)
    # PE has no RELRO or binding modes; its loader's own: address space layout
    # randomisation with high entropy, and data execution prevention. The
    # stack protector's runtime is a library of its own there (libssp).
    add_link_options(-fstack-protector-strong LINKER:--dynamicbase LINKER:--high-entropy-va
      LINKER:--nxcompat)
  else()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
  endif()
endif()
