// SPDX-License-Identifier: MIT
#pragma once

// A test fixture that starts the program afresh for each test, on Qt's offscreen platform, with
// the event loop's handler taking every event the toolkit produces, and each of them recorded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "application.h"
#include "gadget_readback.h"
#include "gadget_probes.h"
#include "colour_marker.h"
#include "event_loop.h"
#include "gadget.h"
#include "program_session.h"
#include "toolkit.h"

class RunningApp : public ::testing::Test {
 protected:
  void SetUp() override {
    Session = std::make_unique<ProgramSession>();
    App = Session->App.get();
    StartUpEvents = Session->StartUpEvents;
    Session->HandleWith([this](const Event& event) {
      Seen.push_back(event);
      HandleEvent(*App, event);
    });
  }

  void TearDown() override {
    Session.reset();
    App = nullptr;
  }

  QWidget* Window() const { return WidgetOf(App->MainWindow); }
  QWindow* Handle() const { return Window()->windowHandle(); }
  QWidget* Widget(const Gadget* gadget) const { return WidgetOf(gadget); }
  TIndex& Marker(int i) const { return *App->Markers[static_cast<std::size_t>(i)]; }

  // A point of the wheel panel in window coordinates (the panel lies at the window's origin).
  static QPoint Wheel(int x, int y) { return {x, y}; }
  // The middle of marker i's ring, in window coordinates.
  QPoint Ring(int i) const {
    const GadgetRect ring = GadgetShape(App->Markers[i]->Selector);
    return {ring.X + 4, ring.Y + 4};
  }

  void Press(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(Handle(), button, Qt::NoModifier, point);
  }
  void Release(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(Handle(), button, Qt::NoModifier, point);
  }
  void MoveTo(QPoint point) { QTest::mouseMove(Handle(), point); }
  void Click(const Gadget* gadget) {
    QWidget* widget = WidgetOf(gadget);
    QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(Window(), QPoint(5, widget->height() / 2)));
  }

  // A grab repaints the whole window first, so it never shows a stale patch; Screen() does.
  QImage Picture() const { return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // What the window's backing store holds, in device pixels: what the window really shows.
  // On a real X server the window is painted only once the server has shown it.
  QImage Screen() const {
    if (!QTest::qWaitForWindowExposed(Handle())) return {};
    QBackingStore* store = Window()->backingStore();
    QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
  }

  std::unique_ptr<ProgramSession> Session;
  Application* App = nullptr;
  std::vector<Event> StartUpEvents;  // what the toolkit reported before the loop's first wait
  std::vector<Event> Seen;           // every event handled since
};
