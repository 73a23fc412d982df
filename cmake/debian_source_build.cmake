# SPDX-License-Identifier: MIT
# Configure-time builds of libraries from Debian's source packages, into a folder of the build:
# the fuzz build's instrumented libpng and zlib, and the Windows build's libpng.

# Runs one step, its output in FOLDER/LOG and FOLDER/LOG.err; fails the configure if it fails.
#   zirkelton_source_build_step(FOLDER "what it does" LOG COMMAND...)
function(zirkelton_source_build_step folder what log)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_FILE ${folder}/${log} ERROR_FILE ${folder}/${log}.err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}); see ${folder}/${log} and ${folder}/${log}.err")
  endif()
endfunction()

# Fetches and unpacks PACKAGE into FOLDER/sources with scripts/fetch-debian-source.sh, once, and
# sets OUT to its source tree.
function(zirkelton_fetch_debian_source folder package out)
  zirkelton_source_build_step(${folder} "Fetching the source of ${package}" fetch-${package}.log
                              ${CMAKE_SOURCE_DIR}/scripts/fetch-debian-source.sh ${package} ${folder}/sources)
  file(STRINGS ${folder}/fetch-${package}.log lines)
  list(GET lines -1 tree)
  set(${out} ${tree} PARENT_SCOPE)
endfunction()

# Sets OUT to true unless STAMP holds BUILT_WITH, the compiler and flags of a build made before.
function(zirkelton_needs_source_build stamp built_with out)
  set(previous "")
  if(EXISTS ${stamp})
    file(READ ${stamp} previous)
  endif()
  if(previous STREQUAL built_with)
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()
