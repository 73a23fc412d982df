# SPDX-License-Identifier: MIT
# What the Windows build needs besides the cross compiler (cmake/mingw-w64-x86_64.cmake): libpng,
# cross-built static from Debian's source package against the static zlib of libz-mingw-w64
# (Debian ships no libpng for mingw), GoogleTest built from Debian's sources, and Wine to run the
# tests. Included from the top CMakeLists.txt before find_package(PNG), which then finds this
# libpng.
#
# libpng is built at configure time, once: its source is fetched by scripts/fetch-debian-source.sh
# into <build>/windows-png/sources (never into the source tree), built and installed into
# <build>/windows-png/prefix. A later configure with the same compiler reuses it.
set(_deps ${CMAKE_BINARY_DIR}/windows-png)
set(_prefix ${_deps}/prefix)
set(_zlib ${CMAKE_FIND_ROOT_PATH}/lib/libz.a)
set(_built_with "${CMAKE_C_COMPILER} ${_zlib}")

include(${CMAKE_SOURCE_DIR}/cmake/debian_source_build.cmake)
if(NOT EXISTS ${_zlib})
  message(FATAL_ERROR "No static zlib for mingw at ${_zlib}: make windows installs libz-mingw-w64-dev")
endif()
set(_stamp ${_prefix}/built-with)
zirkelton_needs_source_build(${_stamp} "${_built_with}" _rebuild)
if(_rebuild)
  message(STATUS "Fetching libpng's Debian source and cross-building it for Windows")
  file(REMOVE_RECURSE ${_prefix} ${_deps}/libpng-build)
  file(MAKE_DIRECTORY ${_deps})
  zirkelton_fetch_debian_source(${_deps} libpng1.6 _source)
  zirkelton_source_build_step(${_deps} "Configuring libpng" libpng-configure.log
    ${CMAKE_COMMAND} -S ${_source} -B ${_deps}/libpng-build -G "Unix Makefiles"
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DZLIB_LIBRARY=${_zlib} -DZLIB_INCLUDE_DIR=${CMAKE_FIND_ROOT_PATH}/include
    -DCMAKE_INSTALL_PREFIX=${_prefix})
  zirkelton_source_build_step(${_deps} "Building libpng" libpng-build.log ${CMAKE_COMMAND} --build ${_deps}/libpng-build -j2 --target install)
  file(WRITE ${_stamp} "${_built_with}")
endif()
file(GLOB _fetched ${_deps}/sources/*/.fetched-libpng1.6)
file(READ ${_fetched} ZIRKELTON_WINDOWS_PNG_VERSION)
string(STRIP "${ZIRKELTON_WINDOWS_PNG_VERSION}" ZIRKELTON_WINDOWS_PNG_VERSION)
message(STATUS "libpng for Windows: Debian's ${ZIRKELTON_WINDOWS_PNG_VERSION}, static")

# Cached, so that FindPNG and FindZLIB take these and search nothing.
set(PNG_LIBRARY ${_prefix}/lib/libpng16.a CACHE FILEPATH "libpng, static, for Windows" FORCE)
set(PNG_PNG_INCLUDE_DIR ${_prefix}/include CACHE PATH "libpng's headers" FORCE)
set(ZLIB_LIBRARY ${_zlib} CACHE FILEPATH "zlib, static, for Windows" FORCE)
set(ZLIB_INCLUDE_DIR ${CMAKE_FIND_ROOT_PATH}/include CACHE PATH "zlib's headers" FORCE)

if(BUILD_TESTING)
  # GoogleTest from Debian's googletest package, built with the cross compiler; its targets carry
  # the same GTest:: names as the installed package's.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

  # CTest runs every test program through Wine, in a prefix of this build's own, or in a copy of
  # it of the test's own when scripts/windows-tests.sh runs them side by side; see
  # scripts/wine-test.sh, which also wraps the tests that are scripts (ZIRKELTON_WINE_TEST).
  set(ZIRKELTON_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
  set(ZIRKELTON_WINE_TEST ${CMAKE_SOURCE_DIR}/scripts/wine-test.sh ${ZIRKELTON_WINEPREFIX})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZIRKELTON_WINE_TEST})
endif()
