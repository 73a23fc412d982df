// SPDX-License-Identifier: MIT
// The test-only read-back, the same on every backend: from the gadget tree, and the events
// queued while no handler was set.
#include "event_queue.h"
#include "gadget.h"
#include "toolkit_testing.h"

std::vector<Event> TakeQueuedEvents() { return TheEventQueue().TakeQueued(); }

GadgetRect GadgetShape(const Gadget* gadget) { return gadget->Shape; }
bool GadgetShown(const Gadget* gadget) { return gadget->Shown; }
bool GadgetEnabled(const Gadget* gadget) { return gadget->Enabled; }
std::string GadgetText(const Gadget* gadget) { return gadget->Text; }
Gadget* GadgetParent(const Gadget* gadget) { return gadget->Parent; }
