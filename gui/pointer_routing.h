// SPDX-License-Identifier: MIT
#pragma once

// Which mouse-reporting panel reports each press, release and move of the pointer, with which
// position, and whether the toolkit may see the input itself: the routing rules as plain logic,
// with no toolkit in it. A backend translates its input into these calls and posts the events.
//
// 1. A press over a reporting panel, while no panel holds the capture, gives that panel the
//    capture. The holder reports every press, move and release, wherever the pointer is, with
//    positions relative to itself. A release ends the capture: with two buttons held, the first
//    release ends it, and the other button's release goes to whatever lies under the pointer.
// 2. A disabled or hidden panel loses its capture (GadgetGone); the backend's hit test never finds
//    disabled or hidden gadgets, so input over a disabled ring goes to the panel beneath it.
// 3. Without a capture only a reporting panel under the pointer reports; over anything else, and
//    outside the window, nothing is reported.
// 4. A move to the position a panel last reported is not reported again by that panel.
// 5. The panel left reports MouseLeave, and the one entered MouseEnter, before anything else
//    from the new place.
//
// The toolkit must not see the presses and releases of a sequence (from the first button down to
// the last up) whose first press went to a reporting panel, so that it starts no grab of its own;
// everything else it sees, so buttons click, fields edit and tooltips show. A first press on a
// button or a text field belongs to that control until every button is up, and nothing is
// reported meanwhile.

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit.h"

struct PointerPoint {
  int X = 0, Y = 0;  // in the window's client area
  bool operator==(const PointerPoint&) const = default;
};

// What lies under the pointer, as the backend's hit test finds it: the topmost gadget there,
// disabled and hidden ones passed over with everything inside them.
struct PointerTarget {
  Gadget* Reporter = nullptr;  // that gadget, if it is a mouse-reporting panel
  bool Control = false;        // it is a button or a text field
};

// What one piece of input comes to: up to three events to post in order, and whether the toolkit
// is to see the input.
struct RoutedInput {
  std::array<Event, 3> Events{};
  int Count = 0;
  bool HideFromToolkit = false;
};

class PointerRouting {
 public:
  // Where a panel's client area begins, in the window's client area.
  using OriginOf = std::function<PointerPoint(const Gadget*)>;
  explicit PointerRouting(OriginOf originOf);

  // `button` is 1, 2 or 3, or 0 for any other (counted in the sequence, never reported).
  // `first`: no other button was down; `last`: no button is down after this release.
  RoutedInput Press(int button, PointerPoint at, PointerTarget under, bool first);
  RoutedInput Release(int button, PointerPoint at, PointerTarget under, bool last);
  // `held`: the button held, reported as the move's data, or 0.
  RoutedInput Move(PointerPoint at, PointerTarget under, int held);
  // The second press of a double click, which the press before it has reported already.
  RoutedInput DoubleClick() const;
  // The pointer has left the window.
  RoutedInput Left();
  // The gadget is disabled or hidden: it loses the capture.
  void GadgetGone(const Gadget* gadget);
  // A panel holds the capture.
  bool Captured() const { return Capture != nullptr; }

 private:
  enum class Owner { None, Panel, Control };

  void BecomeCurrent(RoutedInput& routed, Gadget* panel);
  void Report(RoutedInput& routed, int id, Gadget* panel, int data, PointerPoint at);
  PointerPoint Local(const Gadget* panel, PointerPoint at) const;
  using Reports = std::vector<std::pair<const Gadget*, PointerPoint>>;  // by panel, in its own terms
  Reports::iterator ReportedBy(const Gadget* panel);

  OriginOf Origin;
  Gadget* Capture = nullptr;
  Gadget* Current = nullptr;  // the panel the pointer is in, as MouseEnter and MouseLeave told
  Owner SequenceOwner = Owner::None;
  std::optional<PointerPoint> LastPoint;  // where the pointer was last seen; none once it left
  Reports LastReported;
};
