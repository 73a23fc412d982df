// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what toolkit.cpp shares with the backend's test-only part
// (gui/testing/win32_testing.cpp).

#include "event_queue.h"
#include "gadget.h"
#include "gadget_rect.h"

// The gadget's shape, each edge back to the pixel it stands at.
GadgetRect ShapeInPixels(const Gadget* gadget);
// Where the gadget's client area begins in its window's client area, in pixels.
POINT Origin(const Gadget* gadget);
// Every message waiting now, each routed and walked as the message loop does; none is waited for.
void DispatchPending();
// The queue the routed events go into, once the toolkit has started.
EventQueue& TheEventQueue();
