// SPDX-License-Identifier: MIT
#include "pointer_input.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "gadget.h"
#include "scene_checks.h"

namespace {

Qt::MouseButton QtButton(int button) {
  switch (button) {
    case 1: return Qt::LeftButton;
    case 2: return Qt::RightButton;
    default: return Qt::MiddleButton;
  }
}

Qt::MouseButtons QtButtons(int bits) {
  Qt::MouseButtons buttons;
  for (int button = 1; button <= 3; ++button)
    if (bits & (1 << button)) buttons |= QtButton(button);
  return buttons;
}

}  // namespace

PointerInput::PointerInput(QWindow* window, SceneChecker* checker, unsigned long startTime)
    : Window(window), Checker(checker), Time(startTime) {}

bool PointerInput::Inside() const { return QRect(QPoint(), Window->size()).contains(Position); }

bool PointerInput::OurGrab() const { return Buttons != 0 && !Foreign; }

bool PointerInput::Held(int button) const { return (Buttons & (1 << button)) != 0; }

void PointerInput::Deliver(int type, int button) {
  ++Count;
  if (Checker != nullptr) Checker->SetPointerPosition(Position.x(), Position.y(), Buttons != 0);
  const QPointF local(Position);
  qt_handleMouseEvent(Window, local, Window->mapToGlobal(local), QtButtons(Buttons),
                      button != 0 ? QtButton(button) : Qt::NoButton, static_cast<QEvent::Type>(type),
                      Qt::NoModifier, static_cast<int>(Time++));
  QCoreApplication::processEvents();
}

void PointerInput::Enter() {
  PointerIn = true;
  const QPointF local(Position);
  QEnterEvent event(local, local, Window->mapToGlobal(local));
  QCoreApplication::sendEvent(Window, &event);
  QCoreApplication::processEvents();
}

void PointerInput::Leave() {
  PointerIn = false;
  if (Checker != nullptr) Checker->ForgetPointer();
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(Window, &event);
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

void PointerInput::ReleaseAll() {
  for (int button = 1; button <= 3; ++button) Release(button);
}

void PointerInput::Click(const Gadget* gadget) {
  ReleaseAll();
  const QWidget* widget = WidgetOf(gadget);
  const QPoint centre = widget->mapTo(widget->window(), widget->rect().center());
  MoveTo(centre.x(), centre.y());
  Pause();
  Press(1);
  Release(1);
  Pause();
}

void PointerInput::Pause() { Time += 1000; }
