// SPDX-License-Identifier: MIT
#pragma once

// What only tests and benchmarks use of the toolkit layer, in a library of its own that the
// program does not link: reading a gadget back, handling pending input without waiting for more,
// and the events queued while no handler was set. The program itself never reads its gadgets;
// what is read back comes from the gadget tree, the same on every backend.

#include <string>
#include <vector>

#include "gadget_rect.h"
#include "toolkit.h"

// Handles whatever the toolkit has pending, without blocking.
void ProcessPendingEvents();
// Events produced while no handler was set, oldest first; the queue is left empty.
std::vector<Event> TakeQueuedEvents();

GadgetRect GadgetShape(const Gadget* gadget);
bool GadgetShown(const Gadget* gadget);
bool GadgetEnabled(const Gadget* gadget);
std::string GadgetText(const Gadget* gadget);
Gadget* GadgetParent(const Gadget* gadget);
