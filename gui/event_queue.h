// SPDX-License-Identifier: MIT
#pragma once

// Inside the toolkit layer only: the one queue of events and its delivery to the handler.

#include "toolkit.h"

// Queues the event and, unless a handler is already running, hands every queued event to the
// handler in order.
void PostEvent(const Event& event);
// True while the handler runs.
bool HandlerRunning();
