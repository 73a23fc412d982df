# SPDX-License-Identifier: MIT
# libpng and zlib from Debian's source packages, built with this build's compiler and flags (in the
# fuzz preset: the fuzzers' coverage instrumentation and the sanitizers), static, so that the
# fuzzers see inside the decoder and not only our side of it. Included before find_package(PNG),
# which then finds these.
#
# Done at configure time, once: the sources are fetched by scripts/fetch-debian-source.sh into
# <build>/instrumented-png/sources (never into the source tree), built and installed into
# <build>/instrumented-png/prefix. A later configure with the same compiler and flags reuses them.
set(_deps ${CMAKE_BINARY_DIR}/instrumented-png)
set(_prefix ${_deps}/prefix)
string(TOUPPER "${CMAKE_BUILD_TYPE}" _type)
# Position-independent, as the executables they are linked into are.
set(_cflags "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${_type}} -fPIC")
set(_built_with "${CMAKE_C_COMPILER} ${_cflags}")

include(${CMAKE_SOURCE_DIR}/cmake/debian_source_build.cmake)
set(_stamp ${_prefix}/built-with)
zirkelton_needs_source_build(${_stamp} "${_built_with}" _rebuild)
if(_rebuild)
  message(STATUS "Fetching and building libpng and zlib from Debian's source packages, instrumented")
  file(REMOVE_RECURSE ${_prefix} ${_deps}/libpng-build)
  file(MAKE_DIRECTORY ${_deps})
  foreach(package zlib libpng1.6)
    zirkelton_fetch_debian_source(${_deps} ${package} _source_${package})
  endforeach()

  # zlib's own configure script builds in the tree it runs in: a fresh copy.
  file(REMOVE_RECURSE ${_deps}/zlib-build)
  file(COPY ${_source_zlib}/ DESTINATION ${_deps}/zlib-build)
  zirkelton_source_build_step(${_deps} "Configuring zlib" zlib-configure.log
    ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER} "CFLAGS=${_cflags}"
    sh -c "cd '${_deps}/zlib-build' && ./configure --static --prefix='${_prefix}'")
  zirkelton_source_build_step(${_deps} "Building zlib" zlib-build.log make -C ${_deps}/zlib-build -j2 install)

  zirkelton_source_build_step(${_deps} "Configuring libpng" libpng-configure.log
    ${CMAKE_COMMAND} -S ${_source_libpng1.6} -B ${_deps}/libpng-build -G "Unix Makefiles"
    -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} "-DCMAKE_C_FLAGS=${_cflags}" -DCMAKE_BUILD_TYPE=None
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DZLIB_ROOT=${_prefix} -DCMAKE_INSTALL_PREFIX=${_prefix})
  zirkelton_source_build_step(${_deps} "Building libpng" libpng-build.log ${CMAKE_COMMAND} --build ${_deps}/libpng-build -j2 --target install)
  file(WRITE ${_stamp} "${_built_with}")
endif()

set(PNG_LIBRARY ${_prefix}/lib/libpng16.a CACHE FILEPATH "libpng, instrumented" FORCE)
set(PNG_PNG_INCLUDE_DIR ${_prefix}/include CACHE PATH "libpng's headers" FORCE)
set(ZLIB_LIBRARY ${_prefix}/lib/libz.a CACHE FILEPATH "zlib, instrumented" FORCE)
set(ZLIB_INCLUDE_DIR ${_prefix}/include CACHE PATH "zlib's headers" FORCE)
# Kept to the executable: Qt's own libraries load the system's shared libpng and zlib and must go
# on calling those, not ours.
add_link_options(LINKER:--exclude-libs,libpng16.a:libz.a)
