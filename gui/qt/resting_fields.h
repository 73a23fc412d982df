// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: the text fields of a panel rest while nobody works with them. A
// resting field keeps its widget, in the tab chain, but the widget stays where it was, takes no
// pointer input and paints nothing; its panel paints the field from the tree instead, at the
// field's place and with its text (TextField::PaintAsShown, the same pixels). A drag move then
// moves and re-texts five fields in the tree and repaints their places with the rings', in the
// panel's one paint, instead of placing, laying out and painting five widgets.
//
// The fields wake, all of a panel together, so that their widgets stack as they were made,
// the moment the user may work with one: the pointer comes over one with no button held, or one
// takes the focus (a click, Tab). Awake, each is the toolkit's own field at its place with its
// text. They rest again when the pointer is over none and none has the window's focus. They do
// not rest while assistive technology is listening, which reads the widgets' places and texts, nor
// without the backend's fast paths, whose plain path they are held against.

#include "gadget.h"
#include "pointer_routing.h"

// The gadget is a field that rests now: its panel paints it.
bool FieldRests(const Gadget* field);
// A field was made: it rests if its panel's fields may.
void FieldMade(Gadget* field);
// The field took or lost the focus.
void FieldFocusChanged(Gadget* field);
// The pointer is at `at` in the window, `held` the button held, if any; or has left the window.
void FieldsSeePointer(Gadget* window, PointerPoint at, int held);
void FieldsSeePointerLeave(Gadget* window);
// The window goes with its fields.
void FieldsGo(Gadget* window);
// For tests (gui/testing/qt_fast_paths.h): as if assistive technology listened.
void SetListenersForTests(bool on);
