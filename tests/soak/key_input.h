// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <set>

#include "test_driver.h"

class SceneChecker;

// A keyboard on the program's window: presses and releases through the toolkit's real input
// path, to whichever gadget has the focus (or to an open pop-up). Control and Shift, while held,
// modify the keys pressed or released after them, so Control, V, release V, release Control is a
// paste and Shift with Tab goes backwards.
//
// Every input is handed on at once and the toolkit's pending work done before the call returns.
// A checker, if given, sees each key before and after it (SceneChecker::BeforeKey, AfterKey).
class KeyInput {
 public:
  explicit KeyInput(SceneChecker* checker);

  // A press of a held key, or a release of one that is up, does nothing.
  void Press(Key key);
  void Release(Key key);
  void ReleaseAll();

  bool Held(Key key) const { return Down.contains(key); }
  long Inputs() const { return Count; }

 private:
  void Deliver(bool press, Key key);

  SceneChecker* Checker;
  std::set<Key> Down;
  long Count = 0;
};

// The keys the soak and the event fuzzer send: focus moves, the arrows, Space (which clicks a
// radio button), letters and digits (which type into a text field), and Control and Shift.
inline constexpr std::array<Key, 16> SentKeys = {
    Key::Tab, Key::Left, Key::Right,  Key::Up,     Key::Down,   Key::Space,     Key::A,       Key::F,
    Key::Z,   Key::V,    Key::Digit0, Key::Digit5, Key::Digit9, Key::Backspace, Key::Control, Key::Shift};

// What the soak and the fuzzer put on the clipboard for Control+V to paste.
inline constexpr char PastedText[] = "ff8000 Hue 3-2";
