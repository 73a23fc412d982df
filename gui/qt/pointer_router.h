// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QMouseEvent;
class QWidget;

// The Qt side of pointer routing: sees every mouse event of the window once, before the widgets
// do, hands it to the shared routing (platform_input.h) and lets Qt see the input when that
// allows it. While a popup (a text field's menu) is open, Qt has the pointer: everything passes
// and nothing is reported.
class PointerRouter : public QObject {
 public:
  explicit PointerRouter(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* Window;
};
