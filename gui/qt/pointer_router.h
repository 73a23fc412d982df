// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include "pointer_routing.h"

class EventQueue;
class ImagePanel;
class QMouseEvent;
class QWidget;

// The Qt side of pointer routing: sees every mouse event of the window once, before the widgets
// do, tells the routing rules what lies under the pointer, posts the events they report and lets
// Qt see the input when they allow it. While a popup (a text field's menu) is open, Qt has the
// pointer: everything passes and nothing is reported.
class PointerRouter : public QObject {
 public:
  // Posts the events it reports to `events`.
  PointerRouter(QWidget* window, EventQueue& events);

  // Follows a reporting panel, so that disabling or hiding it ends its capture.
  void Watch(ImagePanel* panel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Route(const QMouseEvent& event);
  QWidget* HitTest(QPoint point) const;
  PointerTarget TargetAt(QPoint point) const;
  bool Post(const RoutedInput& routed);

  QWidget* Window;
  EventQueue& Events;
  PointerRouting Routing;
};
