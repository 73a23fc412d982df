// SPDX-License-Identifier: MIT
// What the mouse does the same on every backend; the rest is in qt/ and win32/.
#include "pointer_input.h"

bool PointerInput::OurGrab() const { return Buttons != 0 && !Foreign; }

bool PointerInput::Held(int button) const { return (Buttons & (1 << button)) != 0; }

void PointerInput::ReleaseAll() {
  for (int button = 1; button <= 3; ++button) Release(button);
}

void PointerInput::Click(const Gadget* gadget) {
  ReleaseAll();
  const WindowPoint centre = Centre(gadget);
  MoveTo(centre.X, centre.Y);
  Pause();
  Press(1);
  Release(1);
  Pause();
}

// On Win32 the system tells a double click by the real time between two clicks, which input times
// do not change: two quick clicks at one place are a double click there, which the controls and
// the routing take as a press.
void PointerInput::Pause() { Time += 1000; }
