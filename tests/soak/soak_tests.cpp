// SPDX-License-Identifier: MIT
// The program under a long stream of random pointer and key input through the toolkit's real input
// path, and a few fixed sequences, with every invariant of SceneChecker checked after every event.
#include <gtest/gtest.h>

#include <array>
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
#include "key_input.h"
#include "pointer_input.h"
#include "program_session.h"
#include "scene_checks.h"
#include "toolkit_testing.h"

namespace {

class Soak : public ::testing::Test {
 protected:
  // The checker must exist before the handler is installed, because the handler calls it; the
  // window must be exposed before any input; the clipboard holds the paste text for Control+V; and
  // the start-up scene is checked before any test input.
  void SetUp() override {
    ParkPointer();
    Session = std::make_unique<ProgramSession>();
    App = Session->App.get();
    Checker = std::make_unique<SceneChecker>(*App);
    // Every event the session dispatches is held to the routing rules (BeforeEvent's routed
    // defaults to true) and is followed by a full scene check in AfterEvent.
    Session->HandleWith([this](const Event& event) {
      Checker->BeforeEvent(event);
      HandleEvent(*App, event);
      Checker->AfterEvent(event);
    });
    ASSERT_TRUE(WindowExposed());
    Input = std::make_unique<PointerInput>(Checker.get());
    Keys = std::make_unique<KeyInput>(Checker.get());
    SetClipboardText(PastedText);
    Checker->CheckScene("after start-up");
  }

  // Keys and buttons are released while the handler still checks, so these releases are held to
  // the same rules; the handler is cleared before the checker goes, since the lambda uses Checker,
  // and the session goes last because the checker refers to its Application.
  void TearDown() override {
    Keys->ReleaseAll();
    Input->ReleaseAll();
    Session->HandleWith(nullptr);
    Keys.reset();
    Input.reset();
    Checker.reset();
    Session.reset();
  }

  // Flattened in the same order as SceneChecker::ButtonIndex, so a random click on entry i lands
  // on the button counted in ButtonActions()[i].
  std::vector<Gadget*> RadioButtons() const {
    std::vector<Gadget*> buttons(App->WheelButtons.begin(), App->WheelButtons.end());
    buttons.insert(buttons.end(), App->HarmonyButtons.begin(), App->HarmonyButtons.end());
    buttons.insert(buttons.end(), App->ModeButtons.begin(), App->ModeButtons.end());
    return buttons;
  }

  // Bit i is set for each disabled ring i; for example, only ring 4 disabled gives 16, which is
  // what the hidden-ring scenario expects.
  int DisabledRings() const {
    int mask = 0;
    for (int i = 0; i < 5; ++i)
      if (!GadgetEnabled(App->Markers[static_cast<std::size_t>(i)]->Selector)) mask |= 1 << i;
    return mask;
  }

  // Each violation on its own indented line, for the assertion messages.
  static std::string Report(const std::vector<std::string>& violations) {
    std::string text;
    for (const std::string& line : violations) text += "  " + line + "\n";
    return text;
  }

  std::unique_ptr<ProgramSession> Session;
  Application* App = nullptr;
  std::unique_ptr<SceneChecker> Checker;
  std::unique_ptr<PointerInput> Input;
  std::unique_ptr<KeyInput> Keys;
};

// One step of a fixed sequence. Rings, fields and buttons are found where they stand when the
// step runs.
struct Step {
  // A and B per kind: Move takes x, y; ToRing and ToField take a marker index; Press and Release
  // take a mouse button; Harmony, Wheel and Mode take a button index within their group; Sweep
  // takes a radius; Pause takes nothing.
  enum Kind { Move, ToRing, ToField, Press, Release, Harmony, Wheel, Mode, Sweep, Pause, KeyPress, KeyRelease } Kind;
  int A = 0, B = 0;  // for keys, A is the Key
};

struct Scenario {
  const char* Name;
  std::vector<Step> Steps;
  int DraggedMarker;                           // at the end
  int BaseAngle;                               // at the end
  int DisabledRings;                           // at the end, bit i for ring i
  // A -1 entry skips the check for its group.
  std::array<int, 3> Selected = {-1, -1, -1};  // at the end, the selected wheel, harmony and readout, if given
  // Left and Right move by the buttons' places, as on Qt, where Left in a column of buttons goes
  // nowhere; the dialog manager on Windows takes them for Up and Down, as Windows users expect.
  bool LeftRightByPlace = false;
};

// A key pressed and released.
std::vector<Step> Stroke(Key key) {
  // A press followed by its release, so one stroke gives two inputs to the checker.
  return {{Step::KeyPress, static_cast<int>(key)}, {Step::KeyRelease, static_cast<int>(key)}};
}
Step KeyDown(Key key) { return {Step::KeyPress, static_cast<int>(key)}; }
Step KeyUp(Key key) { return {Step::KeyRelease, static_cast<int>(key)}; }

// Concatenates the parts in order, so key strokes and pointer steps can be mixed in one scenario.
std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (const auto& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

// Laid out by hand: each scenario's steps packed, then its end state.
// clang-format off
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
    {"arrow keys move the selection within its group, and the markers follow",
     Join({{{Step::Harmony, 0}}, Stroke(Key::Down), Stroke(Key::Down), Stroke(Key::Up), {{Step::Wheel, 2}},
           Stroke(Key::Up), Stroke(Key::Left)}),
     -1, 0, 0, {1, 1, 0}, true},
    {"Tab goes on to the next group's selected button, where the arrows and Space select",
     Join({{{Step::Harmony, 0}}, Stroke(Key::Tab), Stroke(Key::Right), Stroke(Key::Space)}),
     -1, 0, 0, {0, 0, 1}},
    {"typing and pasting into a field stand until the markers are next placed",
     Join({{{Step::ToField, 0}, {Step::Press, 1}, {Step::Release, 1}}, Stroke(Key::Backspace), Stroke(Key::Digit5),
           Stroke(Key::A), {KeyDown(Key::Control)}, Stroke(Key::V), {KeyUp(Key::Control)},
           Stroke(Key::Tab), Stroke(Key::Z), {{Step::ToRing, 1}, {Step::Press, 1}, {Step::Move, 100, 170},
           {Step::Release, 1}}}),
     -1, -90, 0, {0, 0, 0}},
};
// clang-format on

}  // namespace

// The checks are only worth the events they run on if they see a broken scene: each row breaks
// one thing the program must keep, and the checker must name it.
TEST_F(Soak, TheChecksSeeEveryKindOfBrokenScene) {
  // Expected is looked for only in the first violation, so each breakage must make that message
  // the first that CheckScene produces.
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
  // Every row starts a fresh session, because each breakage persists in the Application it
  // changes.
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.Expected);
    TearDown();
    SetUp();
    // A violation already present at start-up would make the row prove nothing, so a clean start
    // is required first.
    ASSERT_TRUE(Checker->Violations().empty()) << Report(Checker->Violations());
    breakage.Break(*App);
    Checker->CheckScene("broken");
    ASSERT_FALSE(Checker->Violations().empty());
    // The first violation must be the expected one, which catches a checker that fails for some
    // unrelated reason.
    EXPECT_NE(Checker->Violations().front().find(breakage.Expected), std::string::npos)
        << Report(Checker->Violations());
  }
}

// The same for the reported events: each row is a sequence that the routing rules rule out.
TEST_F(Soak, TheChecksSeeEveryKindOfBrokenReport) {
  struct Breakage {
    const char* Expected;
    std::function<std::vector<Event>(const Application&)> Events;
  };
  const Breakage breakages[] = {
      {"without a MouseEnter",
       [](const Application& app) {
         // A move from the WheelPanel with no MouseEnter reported before it.
         return std::vector<Event>{{MouseMove, app.WheelPanel, 0, 5, 5}};
       }},
      {"does not report the mouse",
       [](const Application& app) {
         // Text fields never report the mouse, so any mouse event from one is ruled out.
         return std::vector<Event>{{MouseMove, app.Markers[0]->TextField, 0, 5, 5}};
       }},
      {"reported last",
       [](const Application& app) {
         // The enter is needed so that the second move fails only for repeating the first one's
         // position.
         return std::vector<Event>{
             {MouseEnter, app.WheelPanel}, {MouseMove, app.WheelPanel, 0, 5, 5}, {MouseMove, app.WheelPanel, 0, 5, 5}};
       }},
      {"MouseEnter before",
       [](const Application& app) {
         // Entering a ring while the WheelPanel was never left.
         return std::vector<Event>{{MouseEnter, app.WheelPanel}, {MouseEnter, app.Markers[0]->Selector}};
       }},
      {"disabled or hidden ring",
       [](const Application& app) {
         // This row relies on ring 3 being disabled or hidden in the start-up scene; the enter
         // comes first so the move fails for that reason and not for a missing enter.
         return std::vector<Event>{{MouseEnter, app.Markers[3]->Selector},
                                   {MouseMove, app.Markers[3]->Selector, 0, 5, 5}};
       }},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.Expected);
    TearDown();
    SetUp();
    // The events go straight to the handler without any pointer input, so no pointer position is
    // known and only the ordering and source rules apply.
    for (const Event& event : breakage.Events(*App)) {
      Checker->BeforeEvent(event);
      HandleEvent(*App, event);
      Checker->AfterEvent(event);
    }
    ASSERT_FALSE(Checker->Violations().empty());
    EXPECT_NE(Checker->Violations().front().find(breakage.Expected), std::string::npos)
        << Report(Checker->Violations());
  }
}

TEST_F(Soak, FixedSequencesKeepEveryInvariant) {
  for (const Scenario& scenario : Scenarios) {
    SCOPED_TRACE(scenario.Name);
#ifndef ZIRKELTON_TEST_QT
    // Rows that rely on Qt's placement of buttons run only in the Qt build.
    if (scenario.LeftRightByPlace) continue;
#endif
    TearDown();
    SetUp();
    for (const Step& step : scenario.Steps) {
      switch (step.Kind) {
        case Step::Move: Input->MoveTo(step.A, step.B); break;
        case Step::ToRing:
        case Step::ToField: {
          // The marker is looked up when the step runs, so ToRing follows a ring to wherever
          // earlier steps have moved it.
          const TIndex& marker = *App->Markers[static_cast<std::size_t>(step.A)];
          const WindowPoint centre = Centre(step.Kind == Step::ToRing ? marker.Selector : marker.TextField);
          Input->MoveTo(centre.X, centre.Y);
          break;
        }
        case Step::Press: Input->Press(step.A); break;
        case Step::Release: Input->Release(step.A); break;
        // Click first releases any button held, so a Harmony, Wheel or Mode step ends any drag a
        // pointer button was holding.
        case Step::Harmony: Input->Click(App->HarmonyButtons[static_cast<std::size_t>(step.A)]); break;
        case Step::Wheel: Input->Click(App->WheelButtons[static_cast<std::size_t>(step.A)]); break;
        case Step::Mode: Input->Click(App->ModeButtons[static_cast<std::size_t>(step.A)]); break;
        // Centred on (100, 100) with radius A; with y growing downwards, degree 90 lands at (100,
        // 100 + A). The cast truncates toward zero, so for A = 70 at 45 degrees, 70 × 0.7071 =
        // 49.5 gives (149, 149).
        case Step::Sweep:
          // Once round the centre, clockwise from the right, a degree a step.
          for (int degree = 0; degree <= 360; ++degree) {
            const double radians = degree * 0.017453292519943295;
            Input->MoveTo(100 + static_cast<int>(step.A * std::cos(radians)),
                          100 + static_cast<int>(step.A * std::sin(radians)));
          }
          break;
        case Step::Pause: Input->Pause(); break;
        case Step::KeyPress: Keys->Press(static_cast<Key>(step.A)); break;
        case Step::KeyRelease: Keys->Release(static_cast<Key>(step.A)); break;
      }
      // The scene is checked after every step, including steps that reported no event to the
      // program.
      Checker->CheckScene("after a step");
    }
    EXPECT_TRUE(Checker->Violations().empty()) << Report(Checker->Violations());
    EXPECT_EQ(App->DraggedMarker, scenario.DraggedMarker);
    EXPECT_EQ(App->BaseAngle, scenario.BaseAngle);
    // The end state is compared even when violations were found, so one run reports both kinds of
    // mismatch.
    EXPECT_EQ(DisabledRings(), scenario.DisabledRings);
    const std::array<std::vector<Gadget*>, 3> groups = {
        std::vector<Gadget*>(App->WheelButtons.begin(), App->WheelButtons.end()),
        std::vector<Gadget*>(App->HarmonyButtons.begin(), App->HarmonyButtons.end()),
        std::vector<Gadget*>(App->ModeButtons.begin(), App->ModeButtons.end())};
    for (std::size_t g = 0; g < 3; ++g) {
      // Selected entries of -1 are left unchecked; only the groups a scenario names are compared.
      if (scenario.Selected[g] < 0) continue;
      EXPECT_TRUE(Checked(groups[g][static_cast<std::size_t>(scenario.Selected[g])]))
          << "group " << g << ", button " << scenario.Selected[g] << " is not the selected one";
    }
  }
}

// Only an arrow key's press or Space's release may move a selection, and only in the focused
// button's group: each row moves one where the rule forbids it, and the checker must say so.
TEST_F(Soak, TheChecksSeeASelectionThatAKeyMayNotMove) {
  struct Breakage {
    const char* What;
    Key Pressed;
    bool Press;
    std::size_t Group;
  };
  // Group 1 is the harmony group, which the click below gives the focus; group 0, the wheels, has
  // no focus, so even an arrow press there must fail.
  const Breakage breakages[] = {
      {"a letter", Key::A, true, 1},
      {"Space pressed, not released", Key::Space, true, 1},
      {"an arrow in a group without the focus", Key::Down, true, 0},
      {"an arrow released", Key::Down, false, 1},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.What);
    TearDown();
    SetUp();
    // The click sets the selection the row then changes, and gives the harmony group the focus.
    Input->Click(App->HarmonyButtons[0]);
    Checker->BeforeKey();
    // The selection is changed directly between BeforeKey and AfterKey, with no key delivered, so
    // only the checker's rule is under test.
    SelectButton(breakage.Group == 0 ? App->WheelButtons[1] : App->HarmonyButtons[1], 1);
    Checker->AfterKey(breakage.Pressed, breakage.Press);
    ASSERT_FALSE(Checker->Violations().empty());
    EXPECT_NE(Checker->Violations().front().find("a key changed the selection"), std::string::npos)
        << Report(Checker->Violations());
  }
}

TEST_F(Soak, RandomPointerAndKeyInputKeepsEveryInvariant) {
  // A non-numeric value reads as 0, which runs no input at all and makes the coverage expectations
  // at the end fail.
  long target = 200000;
  if (const char* count = std::getenv("ZIRKELTON_SOAK_EVENTS")) target = std::atol(count);
  // A fixed seed makes every run give the same input sequence, so a violation can be reproduced.
  std::mt19937 random(20261216);
  // Gives a number in 0..n-1.
  const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::vector<Gadget*> buttons = RadioButtons();
  const auto start = std::chrono::steady_clock::now();

  // Includes inputs that reached no gadget, which both input classes still count, so the target is
  // met even while the pointer is outside the window.
  const auto inputs = [this] { return Input->Inputs() + Keys->Inputs(); };
  // The loop stops at the first violation, so the report ends at the input that caused it.
  while (inputs() < target && Checker->Violations().empty()) {
    // Out of 110: 35 moves anywhere, 20 near a ring, 5 near a field, 15 presses, 17 releases, 5
    // radio clicks, 3 pauses and 10 keys.
    const int choice = below(110);
    std::string what;
    if (choice < 35) {
      // Anywhere in the window or around it.
      Input->MoveTo(below(400) - 50, below(300) - 50);
      what = "a move";
    } else if (choice < 55) {
      // Onto or beside a ring, hidden ones' places included, where the interesting routing is.
      const TIndex& marker = *App->Markers[static_cast<std::size_t>(below(5))];
      const WindowPoint centre = Centre(marker.Selector);
      // Up to 7 pixels either side of the ring's centre, about the size of the ring itself.
      Input->MoveTo(centre.X + below(15) - 7, centre.Y + below(15) - 7);
      what = "a move near a ring";
    } else if (choice < 60) {
      const TIndex& marker = *App->Markers[static_cast<std::size_t>(below(5))];
      const WindowPoint centre = Centre(marker.TextField);
      // Within -25..24 horizontally and -10..9 vertically of the field's centre.
      Input->MoveTo(centre.X + below(50) - 25, centre.Y + below(20) - 10);
      what = "a move near a text field";
    } else if (choice < 75) {
      // The left button 6 times in 10; otherwise right or middle, with equal chance.
      const int button = below(10) < 6 ? 1 : 2 + below(2);
      Input->Press(button);
      what = "a press of button " + std::to_string(button);
    } else if (choice < 92) {
      // Releases are drawn slightly more often than presses, so buttons do not stay held for long
      // stretches.
      const int button = below(10) < 6 ? 1 : 2 + below(2);
      Input->Release(button);
      what = "a release of button " + std::to_string(button);
    } else if (choice < 97) {
      const std::size_t index = static_cast<std::size_t>(below(static_cast<int>(buttons.size())));
      Input->Click(buttons[index]);
      what = "a click on radio button " + std::to_string(index);
    } else if (choice < 100) {
      Input->Pause();
      what = "a pause";
    } else {
      // A key up goes down, a key held comes up; Control and Shift modify what comes while held.
      const Key key = SentKeys[static_cast<std::size_t>(below(static_cast<int>(SentKeys.size())))];
      // Pressing a held key or releasing an up key would deliver nothing, so the chosen key is
      // toggled to make every key choice deliver an input.
      const bool press = !Keys->Held(key);
      press ? Keys->Press(key) : Keys->Release(key);
      what = "a key " + std::string(press ? "press" : "release") + " of " + KeyName(key);
    }
    // The context names the input count and kind, so a violation message can be traced to its
    // input.
    Checker->CheckScene("after input " + std::to_string(inputs()) + ", " + what);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::cout << "soak: " << Input->Inputs() << " pointer events and " << Keys->Inputs() << " key events given, "
            << Checker->EventsHandled() << " events handled, " << Checker->KeySelections()
            << " selections moved by keys, " << Checker->FieldEdits() << " field edits, in " << seconds << " s"
            << std::endl;
  RecordProperty("pointer_events", std::to_string(Input->Inputs()));
  RecordProperty("key_events", std::to_string(Keys->Inputs()));
  RecordProperty("events_handled", std::to_string(Checker->EventsHandled()));
  EXPECT_TRUE(Checker->Violations().empty()) << Report(Checker->Violations());
  // Fails when a violation stopped the loop early.
  EXPECT_GE(inputs(), target);
  // The keys reached both kinds of gadget that take them.
  EXPECT_GT(Checker->KeySelections(), 0) << "no key ever moved a selection";
  // Together with the check above, this shows that the keys reached both radio buttons and text
  // fields.
  EXPECT_GT(Checker->FieldEdits(), 0) << "no key ever edited a text field";
  // Each of the twelve radio buttons must have sent at least one GadgetAction during the run.
  for (std::size_t i = 0; i < Checker->ButtonActions().size(); ++i)
    EXPECT_GT(Checker->ButtonActions()[i], 0) << "radio button " << i << " was never clicked";
}
