// SPDX-License-Identifier: MIT
#include "pointer_router.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "gadget.h"
#include "platform_input.h"
#include "resting_fields.h"

namespace {

// Any other button is 0 for the shared routing.
int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
  }
}

// Only one button is reported for a move: the first held of left, right and middle, so left and
// middle held together give LeftButton. It gives 0 when none is held.
int HeldButton(Qt::MouseButtons buttons) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (buttons & button) return ButtonNumber(button);
  return 0;
}

// Positions are whole pixels; a fractional one (a scaled screen) is floored.
PointerPoint WholePixels(QPointF point) {
  // Flooring rather than truncating keeps -0.5 at -1, so a point just left of or above the window
  // is not taken for pixel 0.
  return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

bool Route(Gadget* window, const QMouseEvent& event) {
  // While a popup is open, returning false lets every event through to Qt and reports nothing.
  if (QApplication::activePopupWidget() != nullptr) return false;
  const PointerPoint at = WholePixels(event.position());
  // Resting fields wake before the widgets see the input: the widget under the pointer is then
  // the field itself.
  if (event.type() == QEvent::MouseMove || event.type() == QEvent::MouseButtonPress)
    FieldsSeePointer(window, at, HeldButton(event.buttons() & ~event.button()));
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      // The last argument says whether this is the only button down now: left pressed while right
      // is held gives false.
      return PointerPressed(ButtonNumber(event.button()), at, event.buttons() == event.button());
    case QEvent::MouseButtonRelease:
      // The last argument says whether no button remains down after this release.
      return PointerReleased(ButtonNumber(event.button()), at, event.buttons() == Qt::NoButton);
    case QEvent::MouseButtonDblClick: return PointerDoubleClicked();
    // Only MouseMove reaches here.
    default: return PointerMoved(at, HeldButton(event.buttons()));
  }
}

}  // namespace

PointerRouter::PointerRouter(QWidget* window) : QObject(window), Window(window) {
  // The filter sits on the QWindow, which receives mouse input before it is delivered to widgets.
  // The window's handle must already exist when the router is made.
  window->windowHandle()->installEventFilter(this);
}

bool PointerRouter::eventFilter(QObject* watched, QEvent* event) {
  // The router owns no other filters, so anything else passes unseen.
  if (watched != Window->windowHandle()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return Route(GadgetOf(Window), static_cast<const QMouseEvent&>(*event));
    case QEvent::Leave:
      FieldsSeePointerLeave(GadgetOf(Window));
      PointerLeft();
      // The Leave event is never consumed: Qt's widgets still see it.
      return false;
    default: return false;
  }
}
