// SPDX-License-Identifier: MIT
#include "pointer_routing.h"

#include <algorithm>

// Origin answers where a panel starts, for turning window positions into each panel's own.
PointerRouting::PointerRouting(OriginOf originOf) : Origin(std::move(originOf)) {}

RoutedInput PointerRouting::Press(int button, PointerPoint at, PointerTarget under, bool first) {
  RoutedInput routed;
  // The first button down starts a new sequence, whatever became of the last one.
  if (first) SequenceOwner = Owner::None;
  LastPoint = at;
  if (SequenceOwner == Owner::Control) return routed;
  // A capture still held stays with its holder. Otherwise the reporting panel under the pointer,
  // if any, takes it.
  if (Capture == nullptr) Capture = under.Reporter;
  // Only a first press decides the owner: a panel if one holds the capture, else a control under
  // the pointer, else nobody.
  if (first) SequenceOwner = Capture != nullptr ? Owner::Panel : under.Control ? Owner::Control : Owner::None;
  routed.HideFromToolkit = SequenceOwner == Owner::Panel;
  // A first press that has just gone to a control reports nothing.
  if (SequenceOwner == Owner::Control) return routed;
  BecomeCurrent(routed, Capture);
  if (Capture != nullptr && button != 0) Report(routed, MouseDown, Capture, button, at);
  return routed;
}

RoutedInput PointerRouting::Release(int button, PointerPoint at, PointerTarget under, bool last) {
  RoutedInput routed;
  LastPoint = at;
  const Owner owner = SequenceOwner;
  if (last) SequenceOwner = Owner::None;
  if (owner == Owner::Control) return routed;
  routed.HideFromToolkit = owner == Owner::Panel;
  Gadget* reporter = Capture != nullptr ? Capture : under.Reporter;
  // With left and right held, releasing left reports MouseUp to the holder and clears the capture.
  // Releasing right then reports to the reporting panel under the pointer, if any.
  Capture = nullptr;
  BecomeCurrent(routed, reporter);
  if (reporter != nullptr && button != 0) Report(routed, MouseUp, reporter, button, at);
  return routed;
}

RoutedInput PointerRouting::Move(PointerPoint at, PointerTarget under, int held) {
  RoutedInput routed;
  // Decided before the still-move check, so even a move that goes nowhere stays hidden during a
  // panel's drag.
  routed.HideFromToolkit = SequenceOwner == Owner::Panel && held != 0;
  // A move that goes nowhere (the toolkit's own, after gadgets moved under a still pointer) is
  // not a move.
  if (LastPoint == at) return routed;
  LastPoint = at;
  if (SequenceOwner == Owner::Control) return routed;
  Gadget* reporter = Capture != nullptr ? Capture : under.Reporter;
  BecomeCurrent(routed, reporter);
  if (reporter == nullptr) return routed;
  const auto last = ReportedBy(reporter);
  if (last == LastReported.end() || !(last->second == Local(reporter, at)))
    Report(routed, MouseMove, reporter, held, at);
  return routed;
}

RoutedInput PointerRouting::DoubleClick() const {
  RoutedInput routed;
  routed.HideFromToolkit = SequenceOwner == Owner::Panel;
  return routed;
}

RoutedInput PointerRouting::Left() {
  RoutedInput routed;
  LastPoint.reset();
  // While a panel holds the capture it stays current, so leaving the window mid-drag posts no
  // MouseLeave.
  if (Capture == nullptr) BecomeCurrent(routed, nullptr);
  return routed;
}

void PointerRouting::GadgetGone(const Gadget* gadget) {
  if (gadget == Capture) Capture = nullptr;
}

void PointerRouting::BecomeCurrent(RoutedInput& routed, Gadget* panel) {
  if (panel == Current) return;
  Gadget* left = Current;
  Current = panel;
  // Leave, Enter and one report are the most one input makes, which the three slots hold.
  if (left != nullptr) routed.Events[static_cast<std::size_t>(routed.Count++)] = {MouseLeave, left, 0, 0, 0};
  if (panel != nullptr) routed.Events[static_cast<std::size_t>(routed.Count++)] = {MouseEnter, panel, 0, 0, 0};
}

void PointerRouting::Report(RoutedInput& routed, int id, Gadget* panel, int data, PointerPoint at) {
  const PointerPoint local = Local(panel, at);
  const auto last = ReportedBy(panel);
  // There is one entry for each panel that has reported, updated in place; none is removed here.
  if (last != LastReported.end()) last->second = local;
  else LastReported.emplace_back(panel, local);
  routed.Events[static_cast<std::size_t>(routed.Count++)] = {id, panel, data, local.X, local.Y};
}

PointerPoint PointerRouting::Local(const Gadget* panel, PointerPoint at) const {
  const PointerPoint origin = Origin(panel);
  return {at.X - origin.X, at.Y - origin.Y};
}

PointerRouting::Reports::iterator PointerRouting::ReportedBy(const Gadget* panel) {
  return std::find_if(LastReported.begin(), LastReported.end(),
                      [panel](const auto& entry) { return entry.first == panel; });
}
