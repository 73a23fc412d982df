// SPDX-License-Identifier: MIT
#pragma once

// What a backend reports of its platform's input, translated. The pointer goes through the shared
// routing (pointer_routing.h) with the hit test on the gadget tree; the events it comes to are
// handed to the program's handler before these return. Positions are in pixels of the active
// window's client area, floored from device pixels.

#include <string_view>

#include "pointer_routing.h"

// Each true when the platform is not to see the input itself.
bool PointerPressed(int button, PointerPoint at, bool first);
bool PointerReleased(int button, PointerPoint at, bool last);
bool PointerMoved(PointerPoint at, int held);
bool PointerDoubleClicked();
// The pointer has left the window.
void PointerLeft();
// A mouse-reporting panel holds the capture: the platform keeps the pointer for the window.
bool PointerCaptured();

// The user selected a radio button (also the one selected already).
void ButtonChosen(Gadget* button);
// The user changed a text field's text.
void FieldEdited(Gadget* field, std::string_view text);
// The user asked the window to close.
void CloseAsked(Gadget* window);
