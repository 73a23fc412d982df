// SPDX-License-Identifier: MIT
#include "pointer_router.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "event_queue.h"
#include "gadget.h"
#include "image_panel.h"

namespace {

int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
  }
}

int HeldButton(Qt::MouseButtons buttons) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (buttons & button) return ButtonNumber(button);
  return 0;
}

// Positions are whole pixels; a fractional one (a scaled screen) is floored.
PointerPoint WholePixels(QPointF point) {
  return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

}  // namespace

PointerRouter::PointerRouter(QWidget* window, EventQueue& events)
    : QObject(window), Window(window), Events(events), Routing([window](const Gadget* panel) {
        const QPoint origin = WidgetOf(panel)->mapTo(window, QPoint());
        return PointerPoint{origin.x(), origin.y()};
      }) {
  window->windowHandle()->installEventFilter(this);
}

bool PointerRouter::Post(const RoutedInput& routed) {
  for (int i = 0; i < routed.Count; ++i) Events.Post(routed.Events[static_cast<std::size_t>(i)]);
  return routed.HideFromToolkit;
}

void PointerRouter::Watch(ImagePanel* panel) { panel->installEventFilter(this); }

bool PointerRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return watched == Window->windowHandle() && Route(static_cast<const QMouseEvent&>(*event));
    case QEvent::Leave:
      if (watched == Window->windowHandle()) Post(Routing.Left());
      return false;
    case QEvent::EnabledChange:
    case QEvent::Hide:
      if (auto* panel = dynamic_cast<ImagePanel*>(watched);
          panel != nullptr && !(panel->isEnabled() && panel->isVisible()))
        Routing.GadgetGone(panel->ItsGadget());
      return false;
    default: return false;
  }
}

bool PointerRouter::Route(const QMouseEvent& event) {
  if (QApplication::activePopupWidget() != nullptr) return false;
  const PointerPoint at = WholePixels(event.position());
  const QPoint point(at.X, at.Y);
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      return Post(Routing.Press(ButtonNumber(event.button()), at, TargetAt(point), event.buttons() == event.button()));
    case QEvent::MouseButtonRelease:
      return Post(Routing.Release(ButtonNumber(event.button()), at, TargetAt(point), event.buttons() == Qt::NoButton));
    case QEvent::MouseButtonDblClick: return Post(Routing.DoubleClick());
    default: return Post(Routing.Move(at, TargetAt(point), HeldButton(event.buttons())));
  }
}

QWidget* PointerRouter::HitTest(QPoint point) const {
  if (!Window->rect().contains(point)) return nullptr;
  QWidget* widget = Window;
  for (;;) {
    QWidget* next = nullptr;
    const QObjectList& children = widget->children();
    // The topmost child is the last in the list.
    for (auto it = children.rbegin(); it != children.rend() && next == nullptr; ++it) {
      auto* child = qobject_cast<QWidget*>(*it);
      if (child == nullptr || child->isWindow() || child->isHidden() || !child->isEnabled() ||
          child->testAttribute(Qt::WA_TransparentForMouseEvents))
        continue;
      if (child->geometry().contains(point)) next = child;
    }
    if (next == nullptr) return widget;
    point -= next->pos();
    widget = next;
  }
}

PointerTarget PointerRouter::TargetAt(QPoint point) const {
  QWidget* hit = HitTest(point);
  if (hit == nullptr || hit == Window) return {};
  if (const auto* panel = dynamic_cast<const ImagePanel*>(hit))
    return {panel->ReportsMouse() ? panel->ItsGadget() : nullptr, false};
  // Labels take no input of their own; buttons and text fields do.
  return {nullptr, qobject_cast<const QLabel*>(hit) == nullptr};
}
