// SPDX-License-Identifier: MIT
// The pointer-routing rules as plain logic: sequences of presses, releases and moves over a wheel
// panel with two rings, a control and nothing, and the events each step reports.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pointer_routing.h"

namespace {

// The routing never looks inside a gadget; three distinct addresses stand for the panels.
char Panels[3];
Gadget* const Wheel = reinterpret_cast<Gadget*>(&Panels[0]);
Gadget* const Ring0 = reinterpret_cast<Gadget*>(&Panels[1]);
Gadget* const Ring1 = reinterpret_cast<Gadget*>(&Panels[2]);

// Supplies each panel's origin in window coordinates, and reports are relative to it. A press at
// (190, 100) on ring0 reports (4, 4), since 190 - 186 = 4 and 100 - 96 = 4. While ring0 holds the
// capture, (10, 100) reports (-176, 4). The wheel sits at (0, 0), so its positions match the
// window's.
PointerPoint OriginOf(const Gadget* panel) {
  if (panel == Ring0) return {186, 96};
  if (panel == Ring1) return {6, 96};
  return {0, 0};
}

// Every pointer other than the wheel and ring0 is named "ring1".
const char* NameOf(const Gadget* panel) { return panel == Wheel ? "wheel" : panel == Ring0 ? "ring0" : "ring1"; }

// What a step says lies under the pointer, which TargetOf turns into the target handed to the
// routing.
enum class Under { Nothing, Control, WheelPanel, RingZero, RingOne };

// A control is a target with no gadget and the flag set. Nothing falls to the default branch and
// gets a value-initialised target.
PointerTarget TargetOf(Under under) {
  switch (under) {
    case Under::Control: return {nullptr, true};
    case Under::WheelPanel: return {Wheel, false};
    case Under::RingZero: return {Ring0, false};
    case Under::RingOne: return {Ring1, false};
    default: return {};
  }
}

// Button is read only by presses and releases, and X, Y and Over only by presses, releases and
// moves. 'd', 'l' and 'g' ignore the rest of the step.
struct Step {
  char Kind;  // 'p' press, 'r' release, 'm' move, 'd' double click, 'l' left the window, 'g' ring 0 disabled
  int Button;
  int X, Y;
  Under Over;
  const char* Expect;  // the events reported, "; " between them, then " (hidden)" if Qt must not see it
};

// A named list of steps, run in order against one routing object.
struct Sequence {
  const char* Name;
  std::vector<Step> Steps;
};

// Turns the routed events into the text the steps expect. Any id other than down, up or move is
// written "leave" unless it is enter. Only down, up and move carry Data and a position. An example
// is "down ring0 1 (4, 4) (hidden)".
std::string Describe(const RoutedInput& routed) {
  std::string text;
  for (int i = 0; i < routed.Count; ++i) {
    const Event& e = routed.Events[static_cast<std::size_t>(i)];
    if (!text.empty()) text += "; ";
    const char* kind = e.Id == MouseDown    ? "down"
                       : e.Id == MouseUp    ? "up"
                       : e.Id == MouseMove  ? "move"
                       : e.Id == MouseEnter ? "enter"
                                            : "leave";
    text += std::string(kind) + " " + NameOf(e.Source);
    if (e.Id == MouseDown || e.Id == MouseUp || e.Id == MouseMove)
      text += " " + std::to_string(e.Data) + " (" + std::to_string(e.X) + ", " + std::to_string(e.Y) + ")";
  }
  // When no event was reported but the input is still hidden, the text is "(hidden)" with no
  // leading space.
  if (routed.HideFromToolkit) text += text.empty() ? "(hidden)" : " (hidden)";
  return text;
}

// Each sequence starts from a fresh routing, so a capture, a held button or a last reported
// position never carries over from one sequence to the next.
const Sequence Sequences[] = {
    {"a press on a reporting panel captures the pointer until the release",
     {{'m', 0, 190, 100, Under::RingZero, "enter ring0; move ring0 0 (4, 4)"},
      {'p', 1, 190, 100, Under::RingZero, "down ring0 1 (4, 4) (hidden)"},
      {'m', 0, 250, 120, Under::Nothing, "move ring0 1 (64, 24) (hidden)"},
      {'m', 0, 10, 100, Under::RingOne, "move ring0 1 (-176, 4) (hidden)"},
      {'r', 1, 10, 100, Under::RingOne, "up ring0 1 (-176, 4) (hidden)"},
      {'m', 0, 11, 100, Under::RingOne, "leave ring0; enter ring1; move ring1 0 (5, 4)"}}},
    {"a disabled capture holder loses the capture, and the panel beneath reports",
     {{'m', 0, 190, 100, Under::RingZero, "enter ring0; move ring0 0 (4, 4)"},
      {'p', 1, 190, 100, Under::RingZero, "down ring0 1 (4, 4) (hidden)"},
      {'g', 0, 0, 0, Under::Nothing, ""},
      {'m', 0, 150, 150, Under::WheelPanel, "leave ring0; enter wheel; move wheel 1 (150, 150) (hidden)"},
      {'m', 0, 188, 100, Under::WheelPanel, "move wheel 1 (188, 100) (hidden)"},
      {'m', 0, 110, 90, Under::Nothing, "leave wheel (hidden)"},
      {'r', 1, 110, 90, Under::Nothing, "(hidden)"}}},
    {"a second press over the wheel while the left drags takes the capture for the wheel",
     {{'p', 1, 190, 100, Under::RingZero, "enter ring0; down ring0 1 (4, 4) (hidden)"},
      {'g', 0, 0, 0, Under::Nothing, ""},
      {'m', 0, 150, 150, Under::WheelPanel, "leave ring0; enter wheel; move wheel 1 (150, 150) (hidden)"},
      {'p', 2, 150, 150, Under::WheelPanel, "down wheel 2 (150, 150) (hidden)"},
      {'m', 0, 120, 86, Under::Nothing, "move wheel 1 (120, 86) (hidden)"},
      {'m', 0, 320, 230, Under::Nothing, "move wheel 1 (320, 230) (hidden)"},
      {'r', 2, 320, 230, Under::Nothing, "up wheel 2 (320, 230) (hidden)"},
      {'m', 0, 330, 230, Under::Nothing, "leave wheel (hidden)"},
      {'r', 1, 330, 230, Under::Nothing, "(hidden)"}}},
    {"a second press over another ring gives that ring the capture",
     {{'p', 1, 190, 100, Under::RingZero, "enter ring0; down ring0 1 (4, 4) (hidden)"},
      {'g', 0, 0, 0, Under::Nothing, ""},
      {'m', 0, 10, 100, Under::RingOne, "leave ring0; enter ring1; move ring1 1 (4, 4) (hidden)"},
      {'p', 2, 10, 100, Under::RingOne, "down ring1 2 (4, 4) (hidden)"},
      {'m', 0, 150, 150, Under::WheelPanel, "move ring1 1 (144, 54) (hidden)"}}},
    {"with two buttons held the first release ends the capture",
     {{'m', 0, 150, 150, Under::WheelPanel, "enter wheel; move wheel 0 (150, 150)"},
      {'p', 1, 150, 150, Under::WheelPanel, "down wheel 1 (150, 150) (hidden)"},
      {'p', 2, 150, 150, Under::WheelPanel, "down wheel 2 (150, 150) (hidden)"},
      {'r', 2, 150, 150, Under::WheelPanel, "up wheel 2 (150, 150) (hidden)"},
      {'m', 0, 110, 90, Under::Nothing, "leave wheel (hidden)"},
      {'r', 1, 110, 90, Under::Nothing, "(hidden)"},
      {'m', 0, 150, 120, Under::WheelPanel, "enter wheel; move wheel 0 (150, 120)"}}},
    {"a press held by another panel reports to the capture holder",
     {{'p', 3, 190, 100, Under::RingZero, "enter ring0; down ring0 3 (4, 4) (hidden)"},
      {'p', 1, 150, 150, Under::WheelPanel, "down ring0 1 (-36, 54) (hidden)"}}},
    {"nothing is reported over controls, nothing, or outside the window",
     {{'m', 0, 150, 150, Under::WheelPanel, "enter wheel; move wheel 0 (150, 150)"},
      {'m', 0, 100, 100, Under::Nothing, "leave wheel"},
      {'m', 0, 250, 120, Under::Control, ""},
      {'p', 1, 250, 120, Under::Control, ""},
      {'r', 1, 250, 120, Under::Control, ""},
      {'m', 0, 400, 300, Under::Nothing, ""}}},
    {"a first press on a control owns the sequence: nothing is reported until every button is up",
     {{'p', 1, 250, 120, Under::Control, ""},
      {'m', 0, 150, 150, Under::WheelPanel, ""},
      {'p', 2, 150, 150, Under::WheelPanel, ""},
      {'r', 2, 150, 150, Under::WheelPanel, ""},
      {'r', 1, 150, 150, Under::WheelPanel, ""},
      {'m', 0, 151, 150, Under::WheelPanel, "enter wheel; move wheel 0 (151, 150)"}}},
    {"a first press on nothing lets the toolkit see the sequence, and a later press still captures",
     {{'p', 1, 100, 100, Under::Nothing, ""},
      {'p', 2, 150, 150, Under::WheelPanel, "enter wheel; down wheel 2 (150, 150)"},
      {'m', 0, 100, 101, Under::Nothing, "move wheel 1 (100, 101)"},
      {'r', 2, 100, 101, Under::Nothing, "up wheel 2 (100, 101)"},
      {'m', 0, 100, 102, Under::Nothing, "leave wheel"}}},
    {"no move is reported to the position that panel reported last",
     {{'m', 0, 150, 150, Under::WheelPanel, "enter wheel; move wheel 0 (150, 150)"},
      {'m', 0, 150, 150, Under::WheelPanel, ""},
      {'m', 0, 110, 90, Under::Nothing, "leave wheel"},
      {'m', 0, 150, 150, Under::WheelPanel, "enter wheel"},
      {'m', 0, 151, 150, Under::WheelPanel, "move wheel 0 (151, 150)"}}},
    {"leaving the window leaves the panel, and the same position counts as new again",
     {{'m', 0, 150, 150, Under::WheelPanel, "enter wheel; move wheel 0 (150, 150)"},
      {'l', 0, 0, 0, Under::Nothing, "leave wheel"},
      {'m', 0, 190, 100, Under::RingZero, "enter ring0; move ring0 0 (4, 4)"},
      {'l', 0, 0, 0, Under::Nothing, "leave ring0"},
      {'m', 0, 190, 100, Under::RingZero, "enter ring0"}}},
    {"a double click on a panel stays hidden from the toolkit, elsewhere it does not",
     {{'p', 1, 150, 150, Under::WheelPanel, "enter wheel; down wheel 1 (150, 150) (hidden)"},
      {'d', 0, 150, 150, Under::WheelPanel, "(hidden)"},
      {'r', 1, 150, 150, Under::WheelPanel, "up wheel 1 (150, 150) (hidden)"},
      {'p', 1, 100, 100, Under::Nothing, "leave wheel"},
      {'d', 0, 100, 100, Under::Nothing, ""}}},
    {"a button other than the three is counted but never reported",
     {{'p', 0, 150, 150, Under::WheelPanel, "enter wheel (hidden)"},
      {'r', 0, 150, 150, Under::WheelPanel, "(hidden)"}}},
};

TEST(PointerRouting, SequencesReportWhatTheRulesSay) {
  for (const Sequence& sequence : Sequences) {
    SCOPED_TRACE(sequence.Name);
    // A new router for each sequence, given OriginOf to turn window points into panel points.
    PointerRouting routing(OriginOf);
    // The test's own model of which buttons are down. Button 0, the one outside the three, enters
    // it as well.
    std::set<int> held;
    int number = 0;
    for (const Step& step : sequence.Steps) {
      SCOPED_TRACE("step " + std::to_string(++number));
      const PointerPoint at{step.X, step.Y};
      const PointerTarget under = TargetOf(step.Over);
      RoutedInput routed;
      switch (step.Kind) {
        case 'p': {
          // Read before the insert, so it is true only when this press comes with no other button
          // down.
          const bool first = held.empty();
          held.insert(step.Button);
          routed = routing.Press(step.Button, at, under, first);
          break;
        }
        case 'r':
          // Erased before the call, so the last argument is true only once every button is up.
          // With 1 and 2 held, releasing 2 passes false and releasing 1 then passes true.
          held.erase(step.Button);
          routed = routing.Release(step.Button, at, under, held.empty());
          break;
        // A move carries the lowest held button, because the set is ordered. With 1 and 2 held
        // this is 1, as in "move wheel 1 (120, 86)" while button 2 is also down.
        case 'm': routed = routing.Move(at, under, held.empty() ? 0 : *held.begin()); break;
        // A double click carries no position or target, and the routing decides from its own state
        // whether to hide it.
        case 'd': routed = routing.DoubleClick(); break;
        case 'l': routed = routing.Left(); break;
        // Only 'g' reaches this branch. It disables ring0 while leaving routed as constructed, and
        // those steps expect empty text.
        default: routing.GadgetGone(Ring0); break;
      }
      // The whole step, events and hidden flag together, is checked as one string, so a missing,
      // extra or reordered event fails here.
      EXPECT_EQ(Describe(routed), step.Expect);
    }
  }
}

}  // namespace
