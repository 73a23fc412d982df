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

function(_instrumented_png_step what log)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_FILE ${_deps}/${log} ERROR_FILE ${_deps}/${log}.err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}); see ${_deps}/${log} and ${_deps}/${log}.err")
  endif()
endfunction()

set(_stamp ${_prefix}/built-with)
if(EXISTS ${_stamp})
  file(READ ${_stamp} _previous)
endif()
if(NOT _previous STREQUAL _built_with)
  message(STATUS "Fetching and building libpng and zlib from Debian's source packages, instrumented")
  file(REMOVE_RECURSE ${_prefix} ${_deps}/libpng-build)
  file(MAKE_DIRECTORY ${_deps})
  foreach(package zlib libpng1.6)
    _instrumented_png_step("Fetching the source of ${package}" fetch-${package}.log
                           ${CMAKE_SOURCE_DIR}/scripts/fetch-debian-source.sh ${package} ${_deps}/sources)
    file(STRINGS ${_deps}/fetch-${package}.log _lines)
    list(GET _lines -1 _source_${package})
  endforeach()

  # zlib's own configure script builds in the tree it runs in: a fresh copy.
  file(REMOVE_RECURSE ${_deps}/zlib-build)
  file(COPY ${_source_zlib}/ DESTINATION ${_deps}/zlib-build)
  _instrumented_png_step("Configuring zlib" zlib-configure.log
    ${CMAKE_COMMAND} -E env CC=${CMAKE_C_COMPILER} "CFLAGS=${_cflags}"
    sh -c "cd '${_deps}/zlib-build' && ./configure --static --prefix='${_prefix}'")
  _instrumented_png_step("Building zlib" zlib-build.log make -C ${_deps}/zlib-build -j2 install)

  _instrumented_png_step("Configuring libpng" libpng-configure.log
    ${CMAKE_COMMAND} -S ${_source_libpng1.6} -B ${_deps}/libpng-build -G "Unix Makefiles"
    -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER} "-DCMAKE_C_FLAGS=${_cflags}" -DCMAKE_BUILD_TYPE=None
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
    -DZLIB_ROOT=${_prefix} -DCMAKE_INSTALL_PREFIX=${_prefix})
  _instrumented_png_step("Building libpng" libpng-build.log ${CMAKE_COMMAND} --build ${_deps}/libpng-build -j2 --target install)
  file(WRITE ${_stamp} "${_built_with}")
endif()

set(PNG_LIBRARY ${_prefix}/lib/libpng16.a CACHE FILEPATH "libpng, instrumented" FORCE)
set(PNG_PNG_INCLUDE_DIR ${_prefix}/include CACHE PATH "libpng's headers" FORCE)
set(ZLIB_LIBRARY ${_prefix}/lib/libz.a CACHE FILEPATH "zlib, instrumented" FORCE)
set(ZLIB_INCLUDE_DIR ${_prefix}/include CACHE PATH "zlib's headers" FORCE)
# Kept to the executable: Qt's own libraries load the system's shared libpng and zlib and must go
# on calling those, not ours.
add_link_options(LINKER:--exclude-libs,libpng16.a:libz.a)
