// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <set>

#include <Qt>

class QWindow;
class SceneChecker;

// A keyboard on the same window as PointerInput: presses and releases through the toolkit's real
// input path, to whichever widget has the focus (or to an open popup). Control and Shift, while
// held, modify the keys pressed or released after them, so Control, V, release V, release
// Control is a paste and Shift with Tab goes backwards.
//
// Every input is handed on at once and the toolkit's pending work done before the call returns.
// A checker, if given, sees each key before and after it (SceneChecker::BeforeKey, AfterKey).
class KeyInput {
 public:
  KeyInput(QWindow* window, SceneChecker* checker);

  // A press of a held key, or a release of one that is up, does nothing.
  void Press(Qt::Key key);
  void Release(Qt::Key key);
  void ReleaseAll();

  bool Held(Qt::Key key) const { return Down.count(key) != 0; }
  long Inputs() const { return Count; }

 private:
  void Deliver(bool press, Qt::Key key);

  QWindow* Window;
  SceneChecker* Checker;
  std::set<Qt::Key> Down;
  long Count = 0;
};

// The keys the soak and the event fuzzer send: focus moves, the arrows, Space (which clicks a
// radio button), letters and digits (which type into a text field), and Control and Shift.
inline constexpr std::array<Qt::Key, 16> SentKeys = {
    Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space, Qt::Key_A, Qt::Key_F,
    Qt::Key_Z,   Qt::Key_V,    Qt::Key_0,     Qt::Key_5,  Qt::Key_9,    Qt::Key_Backspace, Qt::Key_Control,
    Qt::Key_Shift};

// What the soak and the fuzzer put on the clipboard for Control+V to paste.
inline constexpr char PastedText[] = "ff8000 Hue 3-2";
