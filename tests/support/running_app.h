// SPDX-License-Identifier: MIT
#pragma once

// A test fixture that starts the program afresh for each test, with the event loop's handler
// taking every event the toolkit produces, and each of them recorded. Input and probes go
// through the test driver, so the fixture is the same on every backend.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "application.h"
#include "colour_marker.h"
#include "event_loop.h"
#include "program_session.h"
#include "test_driver.h"
#include "toolkit.h"
#include "toolkit_testing.h"

class RunningApp : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkPointer();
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

  TIndex& Marker(int i) const { return *App->Markers[static_cast<std::size_t>(i)]; }

  // A point of the wheel panel in window coordinates (the panel lies at the window's origin).
  static WindowPoint Wheel(int x, int y) { return {x, y}; }
  // The middle of marker i's ring, in window coordinates.
  WindowPoint Ring(int i) const {
    const GadgetRect ring = GadgetShape(App->Markers[static_cast<std::size_t>(i)]->Selector);
    return {ring.X + 4, ring.Y + 4};
  }

  void Press(WindowPoint point, int button = LeftButton) { PressAt(point, button); }
  void Release(WindowPoint point, int button = LeftButton) { ReleaseAt(point, button); }
  // A left click 5 pixels from the gadget's left edge, half way down.
  void Click(const Gadget* gadget) { ClickAt(Corner(gadget) + WindowPoint{5, GadgetShape(gadget).Height / 2}); }

  std::unique_ptr<ProgramSession> Session;
  Application* App = nullptr;
  std::vector<Event> StartUpEvents;  // what the toolkit reported before the loop's first wait
  std::vector<Event> Seen;           // every event handled since
};
