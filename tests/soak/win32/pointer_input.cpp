// SPDX-License-Identifier: MIT
// The mouse on the Win32 backend: every input the program is to see goes in by SendInput, and
// the system finds its window (the one under the cursor, or the one that holds the capture) and
// sends the leaves; the backend's message loop routes the rest. What the mouse does over another
// window the program never sees, so it is not sent: a press outside the client area with no button
// held, or with buttons held but no capture to bring it back (it would land on the window's frame
// or on the desktop); the inputs that follow such a press until its buttons are up.
#include <windows.h>

#include "pointer_input.h"
#include "scene_checks.h"
#include "test_driver.h"
#include "toolkit.h"

namespace {

int ButtonOf(int button) { return button == 2 ? RightButton : button == 3 ? MiddleButton : LeftButton; }

}  // namespace

PointerInput::PointerInput(SceneChecker* checker, unsigned long startTime) : Checker(checker), Time(startTime) {}

bool PointerInput::Inside() const {
  const GadgetRect client = GadgetShape(ActiveWindow());
  return Contains(GadgetRect{0, 0, client.Width, client.Height}, Position);
}

// type 0: a move; 1: a press; 2: a release.
void PointerInput::Deliver(int type, int button) {
  ++Count;
  if (Checker != nullptr) Checker->SetPointerPosition(Position.X, Position.Y, Buttons != 0);
  if (type == 0) ::MoveTo(Position);
  else if (type == 1) PressAt(Position, ButtonOf(button));
  else ReleaseAt(Position, ButtonOf(button));
}

// The system sends enters and leaves itself, from the cursor's moves.
void PointerInput::Enter() { PointerIn = true; }
void PointerInput::Leave() { PointerIn = false; }

void PointerInput::MoveTo(int x, int y) {
  Position = {x, y};
  if (Foreign) {
    ++Count;
    return;
  }
  PointerIn = Inside();
  Deliver(0, 0);
}

void PointerInput::Press(int button) {
  if (Held(button)) return;
  if (Buttons == 0 && !Inside()) Foreign = true;
  Buttons |= 1 << button;
  if (Foreign || (!Inside() && GetCapture() == nullptr)) {
    Undelivered |= 1 << button;
    ++Count;
    return;
  }
  Deliver(1, button);
}

void PointerInput::Release(int button) {
  if (!Held(button)) return;
  Buttons &= ~(1 << button);
  if ((Undelivered & (1 << button)) != 0) {
    Undelivered &= ~(1 << button);
    ++Count;
    if (Buttons == 0 && Foreign) {
      // Back from the other window: the cursor arrives where the mouse is now.
      Foreign = false;
      MoveTo(Position.X, Position.Y);
      --Count;
    }
    return;
  }
  Deliver(2, button);
}
