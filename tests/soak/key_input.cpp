// SPDX-License-Identifier: MIT
#include "key_input.h"

#include "scene_checks.h"

KeyInput::KeyInput(SceneChecker* checker) : Checker(checker) {}

// Counted before the checker runs; BeforeKey records the selections and the focused group that
// AfterKey then compares against.
void KeyInput::Deliver(bool press, Key key) {
  ++Count;
  if (Checker != nullptr) Checker->BeforeKey();
  press ? PressKey(key) : ReleaseKey(key);
  if (Checker != nullptr) Checker->AfterKey(key, press);
}

void KeyInput::Press(Key key) {
  // insert gives false for a key already held, so a repeated press is neither delivered nor
  // counted.
  if (!Down.insert(key).second) return;
  Deliver(true, key);
}

void KeyInput::Release(Key key) {
  if (Down.erase(key) == 0) return;
  Deliver(false, key);
}

void KeyInput::ReleaseAll() {
  while (!Down.empty()) Release(*Down.begin());
}
