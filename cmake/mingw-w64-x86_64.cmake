# SPDX-License-Identifier: MIT
# Cross-compiling for 64-bit Windows with Debian's mingw-w64. The -posix compilers by name: the
# plain names follow whichever variant was installed last, and the win32 variant has no
# std::thread, which GoogleTest needs. Every executable is static (libstdc++, libgcc, winpthread,
# and the static libpng and zlib the build links), so it imports only the system's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZIRKELTON_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZIRKELTON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZIRKELTON_MINGW_TRIPLE}-g++-posix)
set(CMAKE_ASM_COMPILER ${ZIRKELTON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${ZIRKELTON_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZIRKELTON_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
