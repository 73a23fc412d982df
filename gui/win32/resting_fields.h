// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: the text fields of a panel rest while nobody works with them. A
// resting field keeps its EDIT control, in the tab order and with the text it last had, but the
// control is parked just outside its panel, where it shows nothing and no pointer reaches it; the
// panel paints the field from the tree instead, at the field's place and with its text, as the
// control paints itself (PaintRestingFields). A drag move then moves and re-texts five fields in
// the tree and repaints their places with the rings', in the panel's one paint, instead of
// placing, re-texting and painting five windows.
//
// The fields of a panel wake all together the moment the user may work with one: the pointer
// comes over one with no button held, a button is pressed on one, or one takes the focus (a
// click, Tab). They are placed and given their texts before the control sees that input. They
// rest again when the pointer is over none and none has the focus. They never rest once
// assistive technology has asked for an accessible object, another program has read a field's
// text, or the system says a screen reader runs: readers read the controls' places and texts.

#include <windows.h>

#include <functional>

#include "gadget.h"
#include "gadget_rect.h"
#include "panel_picture.h"

// The field rests now: its panel paints it.
bool FieldRests(const Gadget* field);
// A field's control was made: it takes the focus through here, and rests if its panel's fields may.
void FieldMade(Gadget* field);
// Where the field's control lies in its parent, in device pixels: its shape, or where it is
// parked while it rests.
RECT ControlPlace(const Gadget* field);
// The field's disabling or enabling: a disabled field is drawn by its control.
void FieldEnabledChanged(Gadget* field);
// For the message loop, before the pointer's messages are routed: the pointer over a field with
// no button held, or a press on one, wakes its panel's fields, and a press meant for a field's
// place goes to its control, now there. The pointer off every field lets them rest.
void FieldsSeePointer(MSG& msg, Gadget* window);
// After each message: fields that woke because the dialog manager asked one what keys it wants,
// and that no focus came to, rest again if nobody works with them.
void FieldsSettle();
// Assistive technology asked one of the window's windows for an accessible object.
void ReadersListen();
// The window goes with its fields.
void FieldsGo(Gadget* window);
// Calls `visit` with the picture of each resting, shown field of the panel and its place on it,
// in the panel's device pixels, from the last made to the first, which lies on top. Each is
// opaque over its whole place.
void ForEachRestingPicture(const Gadget* panel, const std::function<void(const PixelRows&, const GadgetRect&)>& visit);
// The window's font changes: the fields' pictures are drawn afresh.
void ForgetFieldPictures();

// For tests: wakes the panel's fields, or lets them rest if nobody works with them.
void WakeFields(Gadget* panel);
void RestFieldsIfIdle(Gadget* panel);
