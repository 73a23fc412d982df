// SPDX-License-Identifier: MIT
#include "application.h"
#include "event_loop.h"

int main() {
  RegisterImages();
  static Application app;
  StartUp(app);
  RunEventLoop(app);
}
