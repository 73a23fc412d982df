// SPDX-License-Identifier: MIT
#pragma once

// The running program for tests that look inside the Qt backend: its widgets and window, and
// pictures as Qt images.

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "gadget.h"
#include "running_app.h"

class QtRunningApp : public RunningApp {
 protected:
  QWidget* Window() const { return WidgetOf(App->MainWindow); }
  QWindow* Handle() const { return Window()->windowHandle(); }
  QWidget* Widget(const Gadget* gadget) const { return WidgetOf(gadget); }

  using RunningApp::Press;
  using RunningApp::Release;
  void Press(QPoint point, int button = LeftButton) { Press(WindowPoint{point.x(), point.y()}, button); }
  void Release(QPoint point, int button = LeftButton) { Release(WindowPoint{point.x(), point.y()}, button); }
  static void MoveTo(WindowPoint point) { ::MoveTo(point); }
  static void MoveTo(QPoint point) { ::MoveTo(WindowPoint{point.x(), point.y()}); }
  // A marker's field as the user finds it when about to work with it: the pointer over it, which
  // wakes a resting field (resting_fields.h), so that its widget is the field at its place.
  QLineEdit* AwakeField(const Gadget* field) {
    const GadgetRect shape = GadgetShape(field);
    const QPoint inPanel(shape.X + shape.Width / 2, shape.Y + shape.Height / 2);
    MoveTo(Widget(GadgetParent(field))->mapTo(Window(), inPanel));
    return qobject_cast<QLineEdit*>(Widget(field));
  }

  // A grab repaints the whole window first, so it never shows a stale patch; Screen() does.
  QImage Picture() const { return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // What the window really shows, in device pixels.
  QImage Screen() const { return ToImage(::Screen()); }
  // What the window's backing store holds, in device pixels, before the toolkit flushes it to
  // the screen.
  QImage Store() const {
    QBackingStore* store = Window()->backingStore();
    QPaintDevice* device = store != nullptr && store->size().isValid() ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
  }

  static QImage ToImage(const WindowImage& picture) {
    if (picture.Empty()) return {};
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int y = 0; y < picture.Height; ++y)
      for (int x = 0; x < picture.Width; ++x) image.setPixel(x, y, picture.At(x, y));
    return image;
  }
};
