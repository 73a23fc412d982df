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

// The program's button numbers. Any other button gives 0, which counts in the sequence but is
// never reported.
int ButtonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return LeftButton;
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return 0;
  }
}

int HeldButton(Qt::MouseButtons buttons) {
  // The first held of left, right and middle, in that order: left and right held together give
  // left's number.
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (buttons & button) return ButtonNumber(button);
  return 0;
}

// Positions are whole pixels; a fractional one (a scaled screen) is floored.
QPoint WholePixels(QPointF point) {
  // Floored, not truncated: -0.5 becomes -1, so a point just left of the window stays outside it.
  return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

}  // namespace

PointerRouter::PointerRouter(QWidget* window) : QObject(window), Window(window) {
  // Filtering on the native window handle, not a widget, catches each mouse event before any
  // widget gets it.
  window->windowHandle()->installEventFilter(this);
}

void PointerRouter::Watch(ImagePanel* panel) { panel->installEventFilter(this); }

bool PointerRouter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      // True swallows the event, so no widget and no toolkit grab sees it.
      return watched == Window->windowHandle() && Route(static_cast<const QMouseEvent&>(*event));
    case QEvent::Leave:
      if (watched == Window->windowHandle()) PointerLeft();
      return false;
    case QEvent::EnabledChange:
    case QEvent::Hide:
      // Disabling or hiding the capture holder ends its capture.
      if (watched == Capture && !(Capture->isEnabled() && Capture->isVisible())) Capture = nullptr;
      return false;
    default:
      return false;
  }
}

bool PointerRouter::Route(const QMouseEvent& event) {
  // A popup (a text field's menu) has the pointer: nothing is ours to report.
  if (QApplication::activePopupWidget() != nullptr) return false;
  const QPoint point = WholePixels(event.position());
  const bool buttonsHeld = event.buttons() != Qt::NoButton;

  switch (event.type()) {
    case QEvent::MouseButtonPress: {
      // The first button down starts a new sequence, whatever became of the last one.
      if (event.buttons() == event.button()) SequenceOwner = Owner::None;
      LastPoint = point;
      if (SequenceOwner == Owner::Control) return false;
      if (SequenceOwner == Owner::None) {
        ImagePanel* hit = ReporterAt(point);
        if (hit == nullptr) {
          // Over a label, the window or a non-reporting panel the owner stays None, leaving later
          // presses free to go to a panel.
          if (IsControl(HitTest(point))) SequenceOwner = Owner::Control;
          return false;
        }
        SequenceOwner = Owner::Panel;
        Capture = hit;
      }
      // Capture can be gone by now if the holder was hidden or disabled; then the reporting panel
      // under the pointer, if any, reports instead.
      ImagePanel* reporter = Capture ? Capture.data() : ReporterAt(point);
      BecomeCurrent(reporter);
      if (reporter != nullptr && ButtonNumber(event.button()) != 0)
        Report(MouseDown, reporter, ButtonNumber(event.button()), point);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      LastPoint = point;
      const Owner owner = SequenceOwner;
      // The owner is read before the last release clears it, so this release is still judged by
      // its own sequence.
      if (!buttonsHeld) SequenceOwner = Owner::None;
      if (owner == Owner::Control) return false;
      ImagePanel* reporter = Capture ? Capture.data() : ReporterAt(point);
      // The capture lasts until no button is held, so a release with another button still down
      // reports to the holder.
      if (!buttonsHeld) Capture = nullptr;
      BecomeCurrent(reporter);
      if (reporter != nullptr && ButtonNumber(event.button()) != 0)
        Report(MouseUp, reporter, ButtonNumber(event.button()), point);
      return owner == Owner::Panel;
    }
    case QEvent::MouseButtonDblClick:
      // The press of the same click has been reported already.
      return SequenceOwner == Owner::Panel;
    default: {
      // A move that goes nowhere (the toolkit's own, after gadgets moved under a still pointer)
      // is not a move.
      const bool swallow = SequenceOwner == Owner::Panel && buttonsHeld;
      if (point == LastPoint) return swallow;
      LastPoint = point;
      if (SequenceOwner == Owner::Control) return false;
      ImagePanel* reporter = Capture ? Capture.data() : ReporterAt(point);
      BecomeCurrent(reporter);
      if (reporter != nullptr) {
        const QPoint local = point - reporter->mapTo(Window, QPoint());
        // Compared in the panel's own terms: a move that leaves the pointer where this panel last
        // reported it is dropped.
        if (reporter->LastReported != local) Report(MouseMove, reporter, HeldButton(event.buttons()), point);
      }
      return swallow;
    }
  }
}

void PointerRouter::PointerLeft() {
  LastPoint = {-1000000, -1000000};
  if (!Capture) BecomeCurrent(nullptr);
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
    // geometry() is in the parent's terms, so the point is moved into each child's: (50, 40) over
    // a child at (10, 10) becomes (40, 30).
    point -= next->pos();
    widget = next;
  }
}

ImagePanel* PointerRouter::ReporterAt(QPoint point) const {
  // Only the topmost widget counts: a non-reporting panel over a reporting one hides it.
  auto* panel = dynamic_cast<ImagePanel*>(HitTest(point));
  return panel != nullptr && panel->ReportsMouse() ? panel : nullptr;
}

// Anything but the window, a panel or a label counts as a control, owning the presses that start
// on it.
bool PointerRouter::IsControl(const QWidget* widget) const {
  return widget != nullptr && widget != Window && dynamic_cast<const ImagePanel*>(widget) == nullptr &&
         qobject_cast<const QLabel*>(widget) == nullptr;
}

void PointerRouter::BecomeCurrent(ImagePanel* panel) {
  if (panel == Current) return;
  ImagePanel* left = Current;
  Current = panel;
  if (left != nullptr) PostEvent({MouseLeave, GadgetOf(left), 0, 0, 0});
  if (panel != nullptr) PostEvent({MouseEnter, GadgetOf(panel), 0, 0, 0});
}

void PointerRouter::Report(int id, ImagePanel* panel, int data, QPoint windowPoint) {
  // The window point less the panel's place: (25, 31) over a panel at (20, 30) gives (5, 1).
  const QPoint local = windowPoint - panel->mapTo(Window, QPoint());
  panel->LastReported = local;
  PostEvent({id, GadgetOf(panel), data, local.x(), local.y()});
}
