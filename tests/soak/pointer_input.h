// SPDX-License-Identifier: MIT
#pragma once

#include "test_driver.h"

class SceneChecker;
struct Gadget;

// A mouse on the program's window, driving it through the toolkit's real input path, as a mouse
// on a desktop would: moves, presses and releases over the window; outside its client area only
// while one of its buttons is held there, with a leave when the pointer goes out and an enter
// when it comes back. A press outside the client area with no button held belongs to another
// window, and until its buttons are up the program sees nothing.
//
// Every input is handed on at once and the toolkit's pending work done before the call returns.
// A checker, if given, learns where the pointer is before each input. Each backend has its own
// implementation (qt/, win32/).
class PointerInput {
 public:
  // Input times start at startTime milliseconds; the toolkit tells double clicks by them.
  explicit PointerInput(SceneChecker* checker, unsigned long startTime = 1000);

  void MoveTo(int x, int y);
  // Buttons 1 left, 2 right, 3 middle. A press of a held button, or a release of one that is up,
  // does nothing.
  void Press(int button);
  void Release(int button);
  void ReleaseAll();
  // Moves to the middle of the gadget, presses and releases the left button there; any button
  // held is released first.
  void Click(const Gadget* gadget);
  // Time passes: the next press is no double click.
  void Pause();

  WindowPoint Where() const { return Position; }
  bool Held(int button) const;
  long Inputs() const { return Count; }

 private:
  bool Inside() const;
  bool OurGrab() const;
  void Deliver(int type, int button);
  void Enter();
  void Leave();

  SceneChecker* Checker;
  WindowPoint Position{-50, -50};
  bool PointerIn = false;
  int Buttons = 0;       // bits 1 << button of the buttons held
  bool Foreign = false;  // the buttons held were pressed over another window
  int Undelivered = 0;   // bits of held buttons whose press the platform was not given
  unsigned long Time = 1000;
  long Count = 0;
};
