// SPDX-License-Identifier: MIT
#include "application.h"
#include "event_loop.h"
#include "out_of_memory.h"

int main() {
  StopWhenNewFails();
  RegisterImages();
  // Static: the event handler keeps a reference to it for the process's life.
  static Application app;
  StartUp(app);
  RunEventLoop(app);
}
