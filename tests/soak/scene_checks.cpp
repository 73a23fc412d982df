// SPDX-License-Identifier: MIT
#include "scene_checks.h"

#include <span>
#include <sstream>

#include "circle_point.h"
#include "colour_marker.h"
#include "harmony_schemes.h"
#include "readouts.h"
#include "tcolor.h"
#include "toolkit_testing.h"

namespace {

// Fail stops storing messages after this many, so a broken state that fails on every later event
// cannot grow the list without bound; the checks themselves still run.
constexpr std::size_t MaxViolations = 50;

// The only button of the group that is checked, or -1 when none or several are.
template <std::size_t N>
int SelectedIndex(const std::array<Gadget*, N>& buttons) {
  // For example, with buttons 1 and 4 both checked, the loop sets selected to 1, then finds 4
  // while selected is already set and returns -1.
  int selected = -1;
  for (std::size_t i = 0; i < N; ++i) {
    if (!Checked(buttons[i])) continue;
    if (selected >= 0) return -1;
    selected = static_cast<int>(i);
  }
  return selected;
}

// For a rectangle at 3, 4 of size 10 by 10 this gives "(3, 4, 10 x 10)", the form every position
// message uses.
std::string Text(const GadgetRect& r) {
  std::ostringstream out;
  out << "(" << r.X << ", " << r.Y << ", " << r.Width << " x " << r.Height << ")";
  return out.str();
}

// Where a ring or a field must stand: the point on its circle, less the corner offset, truncated.
GadgetRect Expected(std::int64_t angle, int radius, int left, int up, int width, int height) {
  // The corner offset is subtracted from the circle point before the cast, so the truncation
  // applies to the already shifted value.
  return {static_cast<int>(CirclePointX(angle, radius) - left), static_cast<int>(CirclePointY(angle, radius) - up),
          width, height};
}

}  // namespace

// Only a reference is kept: the Application must outlive the checker, which the soak fixture
// ensures by resetting the checker before the session.
SceneChecker::SceneChecker(const Application& app) : App(app) {}

// The pointer backend calls this before each input it delivers; buttonsHeld lets CheckRouting
// accept moves from a panel that is not under the pointer while a button is held.
void SceneChecker::SetPointerPosition(int x, int y, bool buttonsHeld) {
  Pointer = std::make_pair(x, y);
  ButtonsHeld = buttonsHeld;
}

// Once the pointer is forgotten, Describe omits it and CheckRouting skips its position checks
// until the next SetPointerPosition.
void SceneChecker::ForgetPointer() { Pointer.reset(); }

void SceneChecker::Fail(const std::string& context, const std::string& what) {
  if (Found.size() < MaxViolations) Found.push_back(context + ": " + what);
}

// A null source never matches, so null gives -1; FieldIndex below searches the same way.
int SceneChecker::RingIndex(const Gadget* source) const {
  for (std::size_t i = 0; i < App.Markers.size(); ++i)
    if (source != nullptr && source == App.Markers[i]->Selector) return static_cast<int>(i);
  return -1;
}

int SceneChecker::FieldIndex(const Gadget* source) const {
  for (std::size_t i = 0; i < App.Markers.size(); ++i)
    if (source != nullptr && source == App.Markers[i]->TextField) return static_cast<int>(i);
  return -1;
}

// Buttons are numbered consecutively through the groups in Groups() order, so the index also
// addresses Actions; for example, the first harmony button is 3 because the wheel group holds
// three.
int SceneChecker::ButtonIndex(const Gadget* source) const {
  int index = 0;
  for (const std::span<Gadget* const> group : Groups()) {
    for (const Gadget* button : group) {
      if (source != nullptr && source == button) return index;
      ++index;
    }
  }
  return -1;
}

// This order, wheel then harmony then mode, is shared by ButtonIndex, Selections,
// SelectedBeforeKey and FocusGroup; reordering it would mislabel all of them.
std::array<std::span<Gadget* const>, 3> SceneChecker::Groups() const {
  return {App.WheelButtons, App.HarmonyButtons, App.ModeButtons};
}

std::array<int, 3> SceneChecker::Selections() const {
  return {SelectedIndex(App.WheelButtons), SelectedIndex(App.HarmonyButtons), SelectedIndex(App.ModeButtons)};
}

// FocusGroup resets to -1 before anything else, so with a pop-up open, or with no radio button
// focused, any selection change in AfterKey is reported as a failure.
void SceneChecker::BeforeKey() {
  SelectedBeforeKey = Selections();
  FocusGroup = -1;
  if (PopupOpen()) return;
  const Gadget* focus = Focused();
  const auto groups = Groups();
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (const Gadget* button : groups[g])
      if (focus != nullptr && button == focus) FocusGroup = static_cast<int>(g);
}

// Arrow keys select on press and Space on release. For example, Down pressed with the focus in the
// harmony group that moves harmony from 0 to 1 is counted, while the same change on Down's release
// fails.
void SceneChecker::AfterKey(Key key, bool press) {
  const bool arrow = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
  const bool selects = (press && arrow) || (!press && key == Key::Space);
  const std::array<int, 3> after = Selections();
  // Each group is compared on its own, so a key that moved two groups fails at least for the group
  // without the focus.
  for (std::size_t g = 0; g < after.size(); ++g) {
    if (after[g] == SelectedBeforeKey[g]) continue;
    if (selects && static_cast<int>(g) == FocusGroup) ++SelectionsByKey;
    else
      Fail(std::string("key ") + KeyName(key) + (press ? " pressed" : " released"),
           "a key changed the selection of group " + std::to_string(g) + " from " +
               std::to_string(SelectedBeforeKey[g]) + " to " + std::to_string(after[g]));
  }
}

// In BeforeEvent the number is the count of events handled so far; AfterEvent increments Handled
// first, so the same event reads one higher there.
std::string SceneChecker::Describe(const Event& event) const {
  std::ostringstream out;
  out << "event #" << Handled << " id " << event.Id << " from ";
  // Sources are named in this order; one that matches none is printed as its address.
  if (event.Source == App.WheelPanel) out << "WheelPanel";
  else if (RingIndex(event.Source) >= 0) out << "ring " << RingIndex(event.Source);
  else if (FieldIndex(event.Source) >= 0) out << "field " << FieldIndex(event.Source);
  else if (ButtonIndex(event.Source) >= 0) out << "button " << ButtonIndex(event.Source);
  else if (event.Source == App.MainWindow) out << "MainWindow";
  else out << static_cast<const void*>(event.Source);
  out << " data " << event.Data << " at (" << event.X << ", " << event.Y << ")";
  if (Pointer) out << ", pointer (" << Pointer->first << ", " << Pointer->second << ")";
  out << ", BaseAngle " << App.BaseAngle << ", DraggedMarker " << App.DraggedMarker;
  return out.str();
}

void SceneChecker::CheckRouting(const Event& event) {
  const std::string context = Describe(event);
  const bool mouse = event.Id == MouseDown || event.Id == MouseUp || event.Id == MouseMove;
  const bool enterLeave = event.Id == MouseEnter || event.Id == MouseLeave;
  const int ring = RingIndex(event.Source);

  // Any other gadget that reports the mouse fails here and does not take part in the enter and
  // leave tracking below, so Entered stays as it was.
  if ((mouse || enterLeave) && event.Source != App.WheelPanel && ring < 0) {
    Fail(context, "mouse input reported by a gadget that does not report the mouse");
  } else if (event.Id == MouseLeave) {
    // Entered is cleared even after a mismatch, so a single bad leave is not reported again on
    // every event that follows.
    if (Entered != event.Source) Fail(context, "MouseLeave from a panel the pointer was not in");
    Entered = nullptr;
  } else if (event.Id == MouseEnter) {
    // The new panel is recorded even after a failure, so later events from it are judged against
    // it.
    if (Entered != nullptr) Fail(context, "MouseEnter before the panel left reported MouseLeave");
    Entered = event.Source;
  } else if (mouse) {
    if (Entered != event.Source) Fail(context, "reported by a panel without a MouseEnter before it");
    // Only rings are checked here for being enabled and shown; the WheelPanel's enabled state is
    // checked in CheckScene.
    if (ring >= 0 && !(GadgetEnabled(event.Source) && GadgetShown(event.Source)))
      Fail(context, "reported by a disabled or hidden ring");
    // Presses and releases also update LastReported, so a move to the position where a press was
    // just reported also fails.
    const auto last = LastReported.find(event.Source);
    if (event.Id == MouseMove && last != LastReported.end() && last->second == std::make_pair(event.X, event.Y))
      Fail(context, "a move to the position that panel reported last");
    LastReported[event.Source] = {event.X, event.Y};
    // Example: with the pointer at (120, 80) and the panel's corner at (10, 10), the event must
    // carry (110, 70).
    if (Pointer) {
      const WindowPoint corner = Corner(event.Source);
      const GadgetRect shape = GadgetShape(event.Source);
      const int x = Pointer->first - corner.X, y = Pointer->second - corner.Y;
      if (event.X != x || event.Y != y) Fail(context, "position not relative to the reporting panel");
      // While a button is held, a grabbing panel may report moves from outside itself, so
      // containment is required only for moves with no button held.
      if (event.Id == MouseMove && !ButtonsHeld &&
          !Contains(GadgetRect{0, 0, shape.Width, shape.Height}, WindowPoint{x, y}))
        Fail(context, "a move without a button held, reported by a panel not under the pointer");
    }
  }
}

// DraggedMarker is taken before the handler can change it; events with routed false skip the
// routing rules but still update the counters below.
void SceneChecker::BeforeEvent(const Event& event, bool routed) {
  DraggedBefore = App.DraggedMarker;
  if (routed) CheckRouting(event);
  const int ring = RingIndex(event.Source);
  // The flag set here stays until AfterEvent clears it for a harmony button that shows this ring.
  if (event.Id == MouseDown && event.Data == LeftButton && ring >= 0)
    MayBeDisabled[static_cast<std::size_t>(ring)] = true;
  if (event.Id == GadgetAction) {
    const int button = ButtonIndex(event.Source);
    if (button >= 0) ++Actions[static_cast<std::size_t>(button)];
    const int field = FieldIndex(event.Source);
    if (field >= 0) {
      // A GadgetAction from a field marks it edited, which suspends its text check in CheckScene
      // until the markers are next placed.
      Edited[static_cast<std::size_t>(field)] = true;
      ++Edits;
    }
  }
}

void SceneChecker::AfterEvent(const Event& event) {
  ++Handled;
  const std::string context = Describe(event);
  const int ring = RingIndex(event.Source);
  const int button = ButtonIndex(event.Source);
  // The shape in force; DefaultPointer when no shape of the program's is.
  const int shape = ::Pointer();

  // Placing the markers overwrites whatever the user typed.
  const bool placed = button >= 0 || (event.Id == MouseMove && event.Source == App.WheelPanel && DraggedBefore >= 0);
  // Any event from a radio button, or a WheelPanel move during a drag, counts as placing the
  // markers, so the text checks apply again from this event on.
  if (placed) Edited = {};
  // Buttons 3..9 are the harmony group, so button - 3 picks its scheme. A ring keeps its flag only
  // if that scheme hides it (Rings below 0); every ring the scheme shows must be enabled from now
  // on.
  if (button >= 3 && button < 10) {
    const Scheme& scheme = Schemes[static_cast<std::size_t>(button - 3)];
    for (std::size_t i = 0; i < 5; ++i) MayBeDisabled[i] = MayBeDisabled[i] && scheme.Rings[i] < 0;
  }

  switch (event.Id) {
    case MouseDown:
      // A left press on ring i must leave i dragged, its ring disabled and the crosshair in force,
      // all as seen after the handler returns.
      if (event.Data == LeftButton && ring >= 0) {
        if (App.DraggedMarker != ring) Fail(context, "a left press on a ring did not start dragging it");
        if (GadgetEnabled(App.Markers[static_cast<std::size_t>(ring)]->Selector))
          Fail(context, "the pressed ring is still enabled");
        if (shape != CrosshairPointer) Fail(context, "a left press on a ring did not set the crosshair");
      } else if (App.DraggedMarker != DraggedBefore) {
        Fail(context, "a press that is not a left press on a ring changed DraggedMarker");
      }
      break;
    case MouseUp:
      // Whether a drag ended is judged by DraggedBefore, so the ring that has to be re-enabled is
      // the one dragged before this release.
      if (event.Data == LeftButton && DraggedBefore >= 0) {
        if (App.DraggedMarker != -1) Fail(context, "a left release did not end the drag");
        if (!GadgetEnabled(App.Markers[static_cast<std::size_t>(DraggedBefore)]->Selector))
          Fail(context, "the dragged ring stayed disabled");
        if (shape != DefaultPointer) Fail(context, "the end of a drag left a pointer shape in force");
      } else if (App.DraggedMarker != DraggedBefore) {
        Fail(context, "a release that ends no drag changed DraggedMarker");
      }
      break;
    case MouseMove:
      // This applies during a drag too, where the check further down also accepts the hand.
      if (ring >= 0 && shape != HandPointer) Fail(context, "a move over a ring did not show the hand");
      break;
    case MouseLeave:
      if (App.DraggedMarker == -1 && shape != DefaultPointer)
        Fail(context, "leaving a panel when idle kept a pointer shape");
      break;
    default: break;
  }
  // Checked after every handled event, whatever its kind.
  if (App.DraggedMarker >= 0 && shape != CrosshairPointer && shape != HandPointer)
    Fail(context, "a drag without the crosshair or the hand");

  CheckScene(context);
}

void SceneChecker::CheckScene(const std::string& context) {
  // An out-of-range DraggedMarker ends this call, so its message is the only one from it.
  if (App.DraggedMarker < -1 || App.DraggedMarker > 4) {
    Fail(context, "DraggedMarker out of range: " + std::to_string(App.DraggedMarker));
    return;
  }
  if (App.BaseAngle < -420 || App.BaseAngle > 269)
    Fail(context, "BaseAngle out of range: " + std::to_string(App.BaseAngle));

  const int wheel = SelectedIndex(App.WheelButtons);
  const int harmony = SelectedIndex(App.HarmonyButtons);
  const int mode = SelectedIndex(App.ModeButtons);
  // The three indices are used below to index wheels and Schemes, so a group without exactly one
  // selection must stop the check before -1 is used.
  if (wheel < 0 || harmony < 0 || mode < 0) {
    Fail(context, "a button group without exactly one selected button");
    return;
  }
  // The order matches the wheel buttons, so wheel button k must show the k-th pixmap.
  const Pixmap* wheels[] = {App.MunsellWheel.get(), App.IttenWheel.get(), App.KueppersWheel.get()};
  if (App.CurrentWheel != wheels[wheel]) Fail(context, "CurrentWheel is not the selected wheel");
  if (App.DisplayMode != mode) Fail(context, "DisplayMode is not the selected readout");
  const Scheme& scheme = Schemes[static_cast<std::size_t>(harmony)];

  const GadgetRect panel = GadgetShape(App.WheelPanel);
  const GadgetRect inside{0, 0, panel.Width, panel.Height};
  TColor converter;
  for (std::size_t i = 0; i < 5; ++i) {
    const TIndex& marker = *App.Markers[i];
    const std::string who = context + ", marker " + std::to_string(i);
    const bool shown = scheme.Rings[i] >= 0;
    if (GadgetShown(marker.Selector) != shown || GadgetShown(marker.TextField) != shown)
      Fail(who, "visibility is not that of the selected scheme");
    // Offsets are compared only for shown markers, but the position checks below apply to hidden
    // ones too, using whatever offsets they hold.
    if (shown && (marker.Offset != scheme.Rings[i] || marker.OffsetTextField != scheme.Texts[i]))
      Fail(who, "offsets are not those of the selected scheme");

    // The angle sum is computed in 64 bits, so even an out-of-range BaseAngle plus an offset
    // cannot overflow int.
    const std::int64_t theta = std::int64_t{App.BaseAngle} + marker.Offset;
    const std::int64_t phi = std::int64_t{App.BaseAngle} + marker.OffsetTextField;
    const GadgetRect ring = GadgetShape(marker.Selector);
    const GadgetRect field = GadgetShape(marker.TextField);
    // Rings stand on radius 90 with a 10 by 10 box whose corner is 4 left and 4 up of the circle
    // point; fields stand on radius 53 with a 48 by 18 box shifted by 23 and 8.
    if (ring != Expected(theta, 90, 4, 4, 10, 10))
      Fail(who, "ring at " + Text(ring) + ", not at BaseAngle + Offset " + Text(Expected(theta, 90, 4, 4, 10, 10)));
    if (field != Expected(phi, 53, 23, 8, 48, 18))
      Fail(who, "field at " + Text(field) + ", not at BaseAngle + OffsetTextField " +
                    Text(Expected(phi, 53, 23, 8, 48, 18)));
    // Both gadgets must be children of WheelPanel and lie within its own rectangle, measured from
    // 0, 0.
    for (const Gadget* gadget : {marker.Selector, marker.TextField}) {
      const GadgetRect r = GadgetShape(gadget);
      if (GadgetParent(gadget) != App.WheelPanel || !Contains(inside, r))
        Fail(who, "a gadget outside WheelPanel: " + Text(r));
    }

    // The pixel is read at the circle point itself, which is the ring's corner plus 4 in each
    // direction.
    const std::uint32_t pixel = App.CurrentWheel->ReadPixel(static_cast<int>(CirclePointX(theta, 90)),
                                                            static_cast<int>(CirclePointY(theta, 90)));
    if (marker.Color != pixel) Fail(who, "Color is not the pixel under the ring on CurrentWheel");
    // DisplayMode 1 reads out the hex code; any other mode reads out the hue number.
    const std::string readout = App.DisplayMode == 1 ? HexCode(pixel) : std::to_string(HueText(converter, pixel));
    // Edited suppresses only the text check; Color must still match the pixel under the ring.
    if (!Edited[i] && GadgetText(marker.TextField) != readout)
      Fail(who, "text \"" + GadgetText(marker.TextField) + "\" is not the readout \"" + readout + "\"");

    if (!GadgetEnabled(marker.Selector) && !MayBeDisabled[i])
      Fail(who, "ring disabled, though no left press on it was handled since the last harmony button");
    if (!GadgetEnabled(marker.TextField)) Fail(who, "text field disabled");
  }
  if (!GadgetEnabled(App.WheelPanel)) Fail(context, "WheelPanel disabled");
  for (const std::span<Gadget* const> group : Groups())
    for (const Gadget* button : group)
      if (!GadgetEnabled(button)) Fail(context, "a radio button disabled");
}
