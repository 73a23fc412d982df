// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "application.h"
#include "toolkit.h"

// The base angle for a drag move to (x, y) in the wheel panel, for a dragged marker at offset:
// the pointer's direction from the wheel's centre in degrees, less the offset, truncated toward
// zero. At the exact centre there is no direction, and the angle stays `previous`.
int DragAngle(std::int64_t x, std::int64_t y, int offset, int previous);

// Handles one event to its end.
void HandleEvent(Application& app, const Event& event);

// Waits for events and handles them, until the window is closed; never returns.
[[noreturn]] void RunEventLoop(Application& app);
