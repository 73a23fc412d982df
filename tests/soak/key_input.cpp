// SPDX-License-Identifier: MIT
#include "key_input.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include "scene_checks.h"

KeyInput::KeyInput(QWindow* window, SceneChecker* checker) : Window(window), Checker(checker) {}

void KeyInput::Deliver(bool press, Qt::Key key) {
  ++Count;
  Qt::KeyboardModifiers modifiers;
  if (Down.count(Qt::Key_Control) != 0) modifiers |= Qt::ControlModifier;
  if (Down.count(Qt::Key_Shift) != 0) modifiers |= Qt::ShiftModifier;
  if (Checker != nullptr) Checker->BeforeKey();
  if (press)
    QTest::keyPress(Window, key, modifiers);
  else
    QTest::keyRelease(Window, key, modifiers);
  QCoreApplication::processEvents();
  if (Checker != nullptr) Checker->AfterKey(key, press);
}

void KeyInput::Press(Qt::Key key) {
  if (!Down.insert(key).second) return;
  Deliver(true, key);
}

void KeyInput::Release(Qt::Key key) {
  if (Down.erase(key) == 0) return;
  Deliver(false, key);
}

void KeyInput::ReleaseAll() {
  while (!Down.empty()) Release(*Down.begin());
}
