# SPDX-License-Identifier: MIT
# The warnings the project's own C and C++ builds without, from the top CMakeLists.txt and from the
# image generator when it is a project of its own. Included after the third-party code that the
# build compiles itself (GoogleTest for Windows), so that code keeps its own flags; the
# instrumented libpng and zlib of the fuzz preset are built apart with theirs.
#
# ZIRKELTON_WERROR makes every warning an error. CI turns it on (.ci/run, through the Makefile), on
# the compiler Debian ships; it is off by default, so that a newer compiler's new warning shows on
# a developer's machine without stopping the build.
add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion;-Wsign-conversion>")
option(ZIRKELTON_WERROR "Treat the warnings of the project's own code as errors" OFF)
if(ZIRKELTON_WERROR)
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-Werror>")
endif()
