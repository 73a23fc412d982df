// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

class QWindow;
class SceneChecker;
struct Gadget;

// A mouse on an X server, driving one window through the toolkit's real input path. The window
// sees what X would send it: moves, presses and releases over it; outside it only while one of
// its buttons is held (the implicit grab), with a leave when the pointer goes out and an enter
// when it comes back. A press outside the window with no button held belongs to another client,
// and until its buttons are up the window sees nothing.
//
// Every input is handed on at once and the toolkit's pending work done before the call returns.
// A checker, if given, learns where the pointer is before each input.
class PointerInput {
 public:
  // Input times start at startTime milliseconds; the toolkit tells double clicks by them.
  PointerInput(QWindow* window, SceneChecker* checker, unsigned long startTime = 1000);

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

  QPoint Where() const { return Position; }
  bool Held(int button) const;
  long Inputs() const { return Count; }

 private:
  bool Inside() const;
  bool OurGrab() const;
  void Deliver(int type, int button);
  void Enter();
  void Leave();

  QWindow* Window;
  SceneChecker* Checker;
  QPoint Position{-50, -50};
  bool PointerIn = false;
  int Buttons = 0;         // bits 1 << button of the buttons held
  bool Foreign = false;    // the buttons held were pressed over another client
  unsigned long Time = 1000;
  long Count = 0;
};
