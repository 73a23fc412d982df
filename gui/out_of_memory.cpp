// SPDX-License-Identifier: MIT
#include "out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

void StopForLackOfMemory() {
  // A constant line: formatting it could itself need memory.
  std::fputs("zirkelton: not enough memory for the window's pictures\n", stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

void StopWhenNewFails() { std::set_new_handler(StopForLackOfMemory); }
