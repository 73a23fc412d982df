// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class ImagePanel;
class QMouseEvent;
class QWidget;

// Decides, for the raw pointer input of one window, which mouse-reporting panel reports each
// press, release, move and leave, and with which coordinates:
//
// 1. A press over a reporting panel gives it the capture until the last button is released;
//    meanwhile it reports every move and release, relative to itself, wherever the pointer is.
// 2. Disabling or hiding the capture holder ends the capture; disabled and hidden gadgets are
//    never hit, so input over a disabled ring goes to the panel beneath it.
// 3. Without a capture only a reporting panel under the pointer reports; over anything else, and
//    outside the window, nothing is reported.
// 4. A move to the position a panel last reported is not reported again.
// 5. The panel left reports MouseLeave, and the one entered MouseEnter, before anything else
//    from the new place.
//
// The router sees every mouse event of the window once, before the widgets do. It swallows the
// presses and releases of a sequence that a reporting panel owns, so that the toolkit starts no
// grab of its own; everything else passes, so buttons click, fields edit and tooltips show. A
// press on a button or a text field belongs to that control until its buttons are up, and
// nothing is reported meanwhile.
class PointerRouter : public QObject {
 public:
  explicit PointerRouter(QWidget* window);

  // Follows a reporting panel, so that disabling or hiding it ends its capture.
  void Watch(ImagePanel* panel);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Owner { None, Panel, Control };

  bool Route(const QMouseEvent& event);
  void PointerLeft();
  QWidget* HitTest(QPoint point) const;
  ImagePanel* ReporterAt(QPoint point) const;
  bool IsControl(const QWidget* widget) const;
  void BecomeCurrent(ImagePanel* panel);
  void Report(int id, ImagePanel* panel, int data, QPoint windowPoint);

  QWidget* Window;
  QPointer<ImagePanel> Capture;
  QPointer<ImagePanel> Current;
  Owner SequenceOwner = Owner::None;
  QPoint LastPoint{-1000000, -1000000};
};
