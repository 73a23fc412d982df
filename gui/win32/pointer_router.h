// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: the pointer's messages translated for the shared routing
// (gui/platform_input.h), in the message loop before any window sees them, as the Qt backend
// does in an event filter.

#include <windows.h>

#include "gadget.h"

// Routes a mouse message for one of `window`'s gadgets (or a leave), with positions in pixels of
// the window's client area, floored from its device pixels. True when the toolkit is not to see
// the message. The window holds the pointer (SetCapture) while a panel holds the routing's
// capture, so that moves and the release outside it still come.
bool RoutePointer(const MSG& msg, const Gadget* window);
