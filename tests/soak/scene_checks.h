// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "application.h"
#include "test_driver.h"
#include "toolkit.h"

// What must hold after every event the program handles, whatever the user does with the mouse.
// The checker sees each event just before and just after the handler, and can be asked to look
// at the whole scene at any other moment (after raw input that reported nothing, for instance).
//
// The scene:
//  - every marker stands at BaseAngle + Offset (ring) and BaseAngle + OffsetTextField (field);
//  - its Color and text are the readout of the pixel under its ring on CurrentWheel, unless the
//    user has edited the field since the markers were last placed;
//  - the visible markers and their offsets are those of the selected harmony button, CurrentWheel
//    is the selected wheel and DisplayMode the selected readout;
//  - DraggedMarker is -1 or 0..4, BaseAngle lies in -420..269 (a pointer direction of -90..270
//    less an offset of 0..330);
//  - a ring is disabled only if a left press on it has been handled since the last harmony button
//    that showed it; no other gadget is ever disabled;
//  - every marker gadget lies inside WheelPanel.
//
// The events (the rules by which pointer input is reported, and the drag state machine):
//  - mouse events come only from WheelPanel or a ring; MouseLeave and MouseEnter come in pairs
//    around a change of panel, before anything else from the new one;
//  - a move never repeats the position its panel reported last;
//  - without a button held, the reporting panel lies under the pointer, and the position is the
//    pointer's, relative to that panel;
//  - a left press on ring i starts dragging i with the crosshair; a left release during a drag
//    ends it and clears the pointer shape; a move from a ring shows the hand; a leave while idle
//    clears the pointer shape; during a drag the shape is the crosshair or the hand.
//
// The keys: only an arrow key's press or Space's release changes a selection, and only in the
// group of the radio button that has the focus (the scene's checks then see that the program
// followed the new selection). What is typed into a text field stands until the markers are
// next placed.
class SceneChecker {
 public:
  explicit SceneChecker(const Application& app);

  // Where the pointer is, in window coordinates, and whether a button is held, as the input
  // given to the toolkit says; unknown until set.
  void SetPointerPosition(int x, int y, bool buttonsHeld);
  void ForgetPointer();

  // Routed events come from the toolkit's pointer routing and are held to its rules; others are
  // handed to the handler directly and only change the scene.
  void BeforeEvent(const Event& event, bool routed = true);
  void AfterEvent(const Event& event);
  // Around each key press or release given to the toolkit.
  void BeforeKey();
  void AfterKey(Key key, bool press);
  // Checks the scene; context names the moment in a violation's message.
  void CheckScene(const std::string& context);

  const std::vector<std::string>& Violations() const { return Found; }
  long EventsHandled() const { return Handled; }
  // GadgetAction events seen from each of the twelve radio buttons, in the order wheel, harmony, mode.
  const std::array<long, 12>& ButtonActions() const { return Actions; }
  // Selections that a key moved, and fields the user edited (by typing or pasting), so far.
  long KeySelections() const { return SelectionsByKey; }
  long FieldEdits() const { return Edits; }

 private:
  void Fail(const std::string& context, const std::string& what);
  void CheckRouting(const Event& event);
  int RingIndex(const Gadget* source) const;
  int FieldIndex(const Gadget* source) const;
  // Wheel buttons 0..2, harmony buttons 3..9, mode buttons 10..11, or -1.
  int ButtonIndex(const Gadget* source) const;
  std::array<std::span<Gadget* const>, 3> Groups() const;
  std::array<int, 3> Selections() const;
  std::string Describe(const Event& event) const;

  const Application& App;
  std::vector<std::string> Found;
  long Handled = 0;
  std::array<long, 12> Actions{};

  // Rings that a handled left press may have left disabled.
  std::array<bool, 5> MayBeDisabled{};
  // Fields the user edited since the markers were last placed.
  std::array<bool, 5> Edited{};
  // The panel that the pointer is in, as the reported MouseEnter and MouseLeave events tell.
  const Gadget* Entered = nullptr;
  std::map<const Gadget*, std::pair<int, int>> LastReported;

  std::optional<std::pair<int, int>> Pointer;
  bool ButtonsHeld = false;

  // Taken in BeforeEvent, for AfterEvent.
  int DraggedBefore = -1;
  // Taken in BeforeKey, for AfterKey: the selected button of each group, and the group whose
  // button has the focus (-1 for none, or while a popup takes the keys).
  std::array<int, 3> SelectedBeforeKey{};
  int FocusGroup = -1;
  long SelectionsByKey = 0;
  long Edits = 0;
};
