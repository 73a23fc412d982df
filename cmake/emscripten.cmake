# SPDX-License-Identifier: MIT
# Building for the web with Debian's emscripten: its own toolchain file, and node run with the
# options that emscripten 3.1.6's output needs under node 20, whose fetch it mistakes for a
# browser's, for the programs that run under node (the tests of tests/web).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
