// SPDX-License-Identifier: MIT
// The program under a long stream of random pointer input through the toolkit's real input path,
// and a few fixed sequences, with every invariant of SceneChecker checked after every event.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "application.h"
#include "colour_marker.h"
#include "event_loop.h"
#include "gadget.h"
#include "pointer_input.h"
#include "scene_checks.h"

namespace {

class Soak : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterImages();
    App = std::make_unique<Application>();
    StartUp(*App);
    Checker = std::make_unique<SceneChecker>(*App);
    SetEventHandler([this](const Event& event) {
      Checker->BeforeEvent(event);
      HandleEvent(*App, event);
      Checker->AfterEvent(event);
    });
    QWindow* window = WidgetOf(App->MainWindow)->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Input = std::make_unique<PointerInput>(window, Checker.get());
    Checker->CheckScene("after start-up");
  }

  void TearDown() override {
    Input->ReleaseAll();
    SetEventHandler(nullptr);
    Input.reset();
    Checker.reset();
    App.reset();
    TakeQueuedEvents();
  }

  // The middle of a gadget, in window coordinates.
  QPoint Centre(const Gadget* gadget) const {
    const QWidget* widget = WidgetOf(gadget);
    return widget->mapTo(widget->window(), widget->rect().center());
  }

  std::vector<Gadget*> RadioButtons() const {
    std::vector<Gadget*> buttons(App->WheelButtons.begin(), App->WheelButtons.end());
    buttons.insert(buttons.end(), App->HarmonyButtons.begin(), App->HarmonyButtons.end());
    buttons.insert(buttons.end(), App->ModeButtons.begin(), App->ModeButtons.end());
    return buttons;
  }

  int DisabledRings() const {
    int mask = 0;
    for (int i = 0; i < 5; ++i)
      if (!GadgetEnabled(App->Markers[static_cast<std::size_t>(i)]->Selector)) mask |= 1 << i;
    return mask;
  }

  static std::string Report(const std::vector<std::string>& violations) {
    std::string text;
    for (const std::string& line : violations) text += "  " + line + "\n";
    return text;
  }

  std::unique_ptr<Application> App;
  std::unique_ptr<SceneChecker> Checker;
  std::unique_ptr<PointerInput> Input;
};

// One step of a fixed sequence. Rings, fields and buttons are found where they stand when the
// step runs.
struct Step {
  enum Kind { Move, ToRing, ToField, Press, Release, Harmony, Wheel, Mode, Sweep, Pause } Kind;
  int A = 0, B = 0;
};

struct Scenario {
  const char* Name;
  std::vector<Step> Steps;
  int DraggedMarker;  // at the end
  int BaseAngle;      // at the end
  int DisabledRings;  // at the end, bit i for ring i
};

const Scenario Scenarios[] = {
    {"a release outside the window keeps the drag, and the markers follow back over the wheel",
     {{Step::ToRing, 0}, {Step::Press, 1}, {Step::Move, 150, 150}, {Step::Move, -30, 100},
      {Step::Release, 1}, {Step::Move, 340, 100}, {Step::Move, 100, 170}},
     0, 90, 1},
    {"a left press on a ring captured by the right button starts its drag",
     {{Step::ToRing, 0}, {Step::Press, 2}, {Step::Press, 1}, {Step::Move, 100, 30}, {Step::Release, 1},
      {Step::Release, 2}},
     -1, -90, 0},
    {"the middle button captures a ring and drags nothing",
     {{Step::ToRing, 1}, {Step::Press, 3}, {Step::Move, 150, 150}, {Step::Move, 400, 300}, {Step::Release, 3},
      {Step::Move, 150, 120}},
     -1, 0, 0},
    {"a press on a text field owns the pointer until it is released",
     {{Step::ToField, 0}, {Step::Press, 1}, {Step::Move, 150, 150}, {Step::ToRing, 1}, {Step::Release, 1},
      {Step::Move, 50, 150}},
     -1, 0, 0},
    {"a press on a radio button owns the pointer, and a release elsewhere clicks nothing",
     {{Step::Move, 250, 120}, {Step::Press, 1}, {Step::ToRing, 0}, {Step::Move, 150, 150}, {Step::Release, 1}},
     -1, 0, 0},
    {"switching the drag leaves the first ring disabled until a harmony button",
     {{Step::ToRing, 0}, {Step::Press, 1}, {Step::Move, 150, 150}, {Step::Move, 250, 40}, {Step::Release, 1},
      {Step::ToRing, 1}, {Step::Press, 1}, {Step::Move, 50, 150}, {Step::Release, 1}, {Step::Harmony, 3}},
     -1, -45, 0},
    {"a harmony button during a drag enables the dragged ring, and the drag goes on",
     {{Step::Harmony, 5}, {Step::ToRing, 3}, {Step::Press, 1}, {Step::Move, 250, 40}, {Step::Release, 1},
      {Step::Harmony, 6}, {Step::Move, 50, 150}},
     3, -30, 0},
    {"a ring hidden by a scheme keeps the state a drag left it in",
     {{Step::Harmony, 5}, {Step::ToRing, 4}, {Step::Press, 1}, {Step::Move, 250, 40}, {Step::Release, 1},
      {Step::Harmony, 0}, {Step::Move, 150, 150}, {Step::Move, 150, 150}},
     4, -165, 1 << 4},
    {"the context menu of a text field, then a click on the wheel",
     {{Step::ToField, 1}, {Step::Press, 2}, {Step::Release, 2}, {Step::Move, 60, 60}, {Step::Pause},
      {Step::Press, 1}, {Step::Release, 1}, {Step::ToRing, 0}, {Step::Press, 1}, {Step::Move, 100, 170},
      {Step::Release, 1}},
     -1, 90, 0},
    {"every scheme's rings dragged once round the wheel, in both readouts, on every wheel",
     {{Step::Wheel, 1}, {Step::Harmony, 1}, {Step::ToRing, 0}, {Step::Press, 1}, {Step::Sweep, 70}, {Step::Release, 1},
      {Step::Mode, 1}, {Step::Harmony, 4}, {Step::ToRing, 2}, {Step::Press, 1}, {Step::Sweep, 60}, {Step::Release, 1},
      {Step::Wheel, 2}, {Step::Harmony, 6}, {Step::ToRing, 4}, {Step::Press, 1}, {Step::Sweep, 80}, {Step::Move, 100, 30},
      {Step::Release, 1}, {Step::Mode, 0}, {Step::Wheel, 0}},
     -1, -285, 0},
};

}  // namespace

// The checks are only worth the events they run on if they see a broken scene: each row breaks
// one thing the program must keep, and the checker must name it.
TEST_F(Soak, TheChecksSeeEveryKindOfBrokenScene) {
  struct Breakage {
    const char* Expected;  // a part of the violation's text
    std::function<void(Application&)> Break;
  };
  const Breakage breakages[] = {
      {"ring at", [](Application& app) { SetGadgetShape(app.Markers[1]->Selector, 7, 96, 10, 10); }},
      {"field at", [](Application& app) { SetGadgetShape(app.Markers[0]->TextField, 130, 93, 48, 18); }},
      {"not the readout", [](Application& app) { SetGadgetText(app.Markers[0]->TextField, "1"); }},
      {"Color is not", [](Application& app) { app.Markers[1]->Color ^= 1; }},
      {"visibility", [](Application& app) { HideGadget(app.Markers[1]->TextField); }},
      {"visibility", [](Application& app) { ShowGadget(app.Markers[4]->Selector); }},
      {"offsets", [](Application& app) { SelectButton(app.HarmonyButtons[1], 1); }},
      {"CurrentWheel", [](Application& app) { SelectButton(app.WheelButtons[2], 1); }},
      {"DisplayMode", [](Application& app) { app.DisplayMode = 1; }},
      {"ring disabled", [](Application& app) { DisableGadget(app.Markers[3]->Selector); }},
      {"DraggedMarker out of range", [](Application& app) { app.DraggedMarker = 5; }},
      {"BaseAngle out of range", [](Application& app) { app.BaseAngle = 270; }},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.Expected);
    TearDown();
    SetUp();
    ASSERT_TRUE(Checker->Violations().empty()) << Report(Checker->Violations());
    breakage.Break(*App);
    Checker->CheckScene("broken");
    ASSERT_FALSE(Checker->Violations().empty());
    EXPECT_NE(Checker->Violations().front().find(breakage.Expected), std::string::npos) << Report(Checker->Violations());
  }
}

// The same for the reported events: each row is a sequence that the routing rules rule out.
TEST_F(Soak, TheChecksSeeEveryKindOfBrokenReport) {
  struct Breakage {
    const char* Expected;
    std::function<std::vector<Event>(const Application&)> Events;
  };
  const Breakage breakages[] = {
      {"without a MouseEnter", [](const Application& app) { return std::vector<Event>{{MouseMove, app.WheelPanel, 0, 5, 5}}; }},
      {"does not report the mouse",
       [](const Application& app) { return std::vector<Event>{{MouseMove, app.Markers[0]->TextField, 0, 5, 5}}; }},
      {"reported last", [](const Application& app) {
         return std::vector<Event>{{MouseEnter, app.WheelPanel}, {MouseMove, app.WheelPanel, 0, 5, 5}, {MouseMove, app.WheelPanel, 0, 5, 5}};
       }},
      {"MouseEnter before", [](const Application& app) {
         return std::vector<Event>{{MouseEnter, app.WheelPanel}, {MouseEnter, app.Markers[0]->Selector}};
       }},
      {"disabled or hidden ring", [](const Application& app) {
         return std::vector<Event>{{MouseEnter, app.Markers[3]->Selector}, {MouseMove, app.Markers[3]->Selector, 0, 5, 5}};
       }},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.Expected);
    TearDown();
    SetUp();
    for (const Event& event : breakage.Events(*App)) {
      Checker->BeforeEvent(event);
      HandleEvent(*App, event);
      Checker->AfterEvent(event);
    }
    ASSERT_FALSE(Checker->Violations().empty());
    EXPECT_NE(Checker->Violations().front().find(breakage.Expected), std::string::npos) << Report(Checker->Violations());
  }
}

TEST_F(Soak, FixedSequencesKeepEveryInvariant) {
  for (const Scenario& scenario : Scenarios) {
    SCOPED_TRACE(scenario.Name);
    TearDown();
    SetUp();
    for (const Step& step : scenario.Steps) {
      switch (step.Kind) {
        case Step::Move: Input->MoveTo(step.A, step.B); break;
        case Step::ToRing:
        case Step::ToField: {
          const TIndex& marker = *App->Markers[static_cast<std::size_t>(step.A)];
          const QPoint centre = Centre(step.Kind == Step::ToRing ? marker.Selector : marker.TextField);
          Input->MoveTo(centre.x(), centre.y());
          break;
        }
        case Step::Press: Input->Press(step.A); break;
        case Step::Release: Input->Release(step.A); break;
        case Step::Harmony: Input->Click(App->HarmonyButtons[static_cast<std::size_t>(step.A)]); break;
        case Step::Wheel: Input->Click(App->WheelButtons[static_cast<std::size_t>(step.A)]); break;
        case Step::Mode: Input->Click(App->ModeButtons[static_cast<std::size_t>(step.A)]); break;
        case Step::Sweep:
          // Once round the centre, clockwise from the right, a degree a step.
          for (int degree = 0; degree <= 360; ++degree) {
            const double radians = degree * 0.017453292519943295;
            Input->MoveTo(100 + static_cast<int>(step.A * std::cos(radians)), 100 + static_cast<int>(step.A * std::sin(radians)));
          }
          break;
        case Step::Pause: Input->Pause(); break;
      }
      Checker->CheckScene("after a step");
    }
    EXPECT_TRUE(Checker->Violations().empty()) << Report(Checker->Violations());
    EXPECT_EQ(App->DraggedMarker, scenario.DraggedMarker);
    EXPECT_EQ(App->BaseAngle, scenario.BaseAngle);
    EXPECT_EQ(DisabledRings(), scenario.DisabledRings);
  }
}

TEST_F(Soak, RandomPointerInputKeepsEveryInvariant) {
  long target = 200000;
  if (const char* count = std::getenv("ZIRKELTON_SOAK_EVENTS")) target = std::atol(count);
  std::mt19937 random(20261216);
  const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<Gadget*> buttons = RadioButtons();
  const auto start = std::chrono::steady_clock::now();

  while (Input->Inputs() < target && Checker->Violations().empty()) {
    const int choice = below(100);
    std::string what;
    if (choice < 35) {
      // Anywhere in the window or around it.
      Input->MoveTo(below(400) - 50, below(300) - 50);
      what = "a move";
    } else if (choice < 55) {
      // Onto or beside a ring, hidden ones' places included, where the interesting routing is.
      const TIndex& marker = *App->Markers[static_cast<std::size_t>(below(5))];
      const QPoint centre = Centre(marker.Selector);
      Input->MoveTo(centre.x() + below(15) - 7, centre.y() + below(15) - 7);
      what = "a move near a ring";
    } else if (choice < 60) {
      const TIndex& marker = *App->Markers[static_cast<std::size_t>(below(5))];
      const QPoint centre = Centre(marker.TextField);
      Input->MoveTo(centre.x() + below(50) - 25, centre.y() + below(20) - 10);
      what = "a move near a text field";
    } else if (choice < 75) {
      const int button = below(10) < 6 ? 1 : 2 + below(2);
      Input->Press(button);
      what = "a press of button " + std::to_string(button);
    } else if (choice < 92) {
      const int button = below(10) < 6 ? 1 : 2 + below(2);
      Input->Release(button);
      what = "a release of button " + std::to_string(button);
    } else if (choice < 97) {
      const std::size_t index = static_cast<std::size_t>(below(static_cast<int>(buttons.size())));
      Input->Click(buttons[index]);
      what = "a click on radio button " + std::to_string(index);
    } else {
      Input->Pause();
      what = "a pause";
    }
    Checker->CheckScene("after input " + std::to_string(Input->Inputs()) + ", " + what);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::cout << "soak: " << Input->Inputs() << " pointer events given, " << Checker->EventsHandled()
            << " events handled, in " << seconds << " s" << std::endl;
  RecordProperty("pointer_events", std::to_string(Input->Inputs()));
  RecordProperty("events_handled", std::to_string(Checker->EventsHandled()));
  EXPECT_TRUE(Checker->Violations().empty()) << Report(Checker->Violations());
  EXPECT_GE(Input->Inputs(), target);
  for (std::size_t i = 0; i < Checker->ButtonActions().size(); ++i)
    EXPECT_GT(Checker->ButtonActions()[i], 0) << "radio button " << i << " was never clicked";
}
