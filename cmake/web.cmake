# SPDX-License-Identifier: MIT
# What the web build needs besides emscripten (preset web, with emscripten's own toolchain file):
# zlib and libpng, built static for WebAssembly from Debian's source packages. Included from the
# top CMakeLists.txt before find_package(PNG), which then finds these.
#
# Built at configure time, once: the sources are fetched by scripts/fetch-debian-source.sh into
# <build>/web-png/sources (never into the source tree), built and installed into
# <build>/web-png/prefix. A later configure with the same compiler reuses them.
set(_deps ${CMAKE_BINARY_DIR}/web-png)
set(_prefix ${_deps}/prefix)
set(_built_with "${CMAKE_C_COMPILER} ${CMAKE_TOOLCHAIN_FILE}")

include(${CMAKE_SOURCE_DIR}/cmake/debian_source_build.cmake)
set(_stamp ${_prefix}/built-with)
zirkelton_needs_source_build(${_stamp} "${_built_with}" _rebuild)
if(_rebuild)
  message(STATUS "Fetching zlib's and libpng's Debian sources and building them for WebAssembly")
  file(REMOVE_RECURSE ${_prefix} ${_deps}/zlib-build ${_deps}/libpng-build)
  file(MAKE_DIRECTORY ${_deps})
  foreach(package zlib libpng1.6)
    zirkelton_fetch_debian_source(${_deps} ${package} _source_${package})
  endforeach()
  set(_toolchain -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
                 -DCMAKE_INSTALL_PREFIX=${_prefix})

  zirkelton_source_build_step(${_deps} "Configuring zlib" zlib-configure.log
    ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR}/cmake/web_zlib -B ${_deps}/zlib-build -G "Unix Makefiles"
    ${_toolchain} -DZLIB_SOURCE=${_source_zlib})
  zirkelton_source_build_step(${_deps} "Building zlib" zlib-build.log ${CMAKE_COMMAND} --build ${_deps}/zlib-build -j2 --target install)

  # No SIMD code of libpng's: the toolchain names an x86 processor, which WebAssembly is not.
  zirkelton_source_build_step(${_deps} "Configuring libpng" libpng-configure.log
    ${CMAKE_COMMAND} -S ${_source_libpng1.6} -B ${_deps}/libpng-build -G "Unix Makefiles" ${_toolchain}
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF
    -DZLIB_LIBRARY=${_prefix}/lib/libz.a -DZLIB_INCLUDE_DIR=${_prefix}/include)
  zirkelton_source_build_step(${_deps} "Building libpng" libpng-build.log ${CMAKE_COMMAND} --build ${_deps}/libpng-build -j2 --target install)
  file(WRITE ${_stamp} "${_built_with}")
endif()
foreach(package zlib libpng1.6)
  file(GLOB _fetched ${_deps}/sources/*/.fetched-${package})
  file(READ ${_fetched} _version)
  string(STRIP "${_version}" _version)
  message(STATUS "${package} for the web: Debian's ${_version}, static")
endforeach()

# Cached, so that FindPNG and FindZLIB take these and search nothing.
set(PNG_LIBRARY ${_prefix}/lib/libpng16.a CACHE FILEPATH "libpng, static, for the web" FORCE)
set(PNG_PNG_INCLUDE_DIR ${_prefix}/include CACHE PATH "libpng's headers" FORCE)
set(ZLIB_LIBRARY ${_prefix}/lib/libz.a CACHE FILEPATH "zlib, static, for the web" FORCE)
set(ZLIB_INCLUDE_DIR ${_prefix}/include CACHE PATH "zlib's headers" FORCE)
