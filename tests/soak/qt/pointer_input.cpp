// SPDX-License-Identifier: MIT
// The mouse of an X server on the Qt backend: events go in by Qt's window-system interface, as
// the X connection would hand them over, with X's implicit grab while a button is held.
#include "pointer_input.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "gadget.h"
#include "qt_buttons.h"
#include "scene_checks.h"

namespace {

QWindow* Window() { return WidgetOf(ActiveWindow())->windowHandle(); }

Qt::MouseButtons QtButtons(int bits) {
  Qt::MouseButtons buttons;
  for (int button = 1; button <= 3; ++button)
    if (bits & (1 << button)) buttons |= QtButton(button);
  return buttons;
}

}  // namespace

PointerInput::PointerInput(SceneChecker* checker, unsigned long startTime) : Checker(checker), Time(startTime) {}

bool PointerInput::Inside() const { return QRect(QPoint(), Window()->size()).contains(Position.X, Position.Y); }

void PointerInput::Deliver(int type, int button) {
  ++Count;
  if (Checker != nullptr) Checker->SetPointerPosition(Position.X, Position.Y, Buttons != 0);
  const QPointF local(Position.X, Position.Y);
  qt_handleMouseEvent(Window(), local, Window()->mapToGlobal(local), QtButtons(Buttons),
                      button != 0 ? QtButton(button) : Qt::NoButton, static_cast<QEvent::Type>(type), Qt::NoModifier,
                      static_cast<int>(Time++));
  QCoreApplication::processEvents();
}

void PointerInput::Enter() {
  PointerIn = true;
  const QPointF local(Position.X, Position.Y);
  QEnterEvent event(local, local, Window()->mapToGlobal(local));
  QCoreApplication::sendEvent(Window(), &event);
  QCoreApplication::processEvents();
}

void PointerInput::Leave() {
  PointerIn = false;
  if (Checker != nullptr) Checker->ForgetPointer();
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(Window(), &event);
  QCoreApplication::processEvents();
}

void PointerInput::MoveTo(int x, int y) {
  Position = {x, y};
  if (Foreign) return;
  if (Inside() && !PointerIn) Enter();
  if (Inside() || OurGrab()) {
    Deliver(QEvent::MouseMove, 0);
  } else if (PointerIn) {
    Leave();
  } else {
    ++Count;
  }
}

void PointerInput::Press(int button) {
  if (Held(button)) return;
  if (Buttons == 0 && !Inside()) Foreign = true;
  Buttons |= 1 << button;
  if (Foreign) {
    ++Count;
    return;
  }
  Deliver(QEvent::MouseButtonPress, button);
}

void PointerInput::Release(int button) {
  if (!Held(button)) return;
  Buttons &= ~(1 << button);
  if (Foreign) {
    ++Count;
    if (Buttons == 0) {
      Foreign = false;
      if (Inside()) Enter();
    }
    return;
  }
  Deliver(QEvent::MouseButtonRelease, button);
  // The grab ends with the last button; out there the window has the pointer no more.
  if (Buttons == 0 && !Inside() && PointerIn) Leave();
}
