// SPDX-License-Identifier: MIT
#pragma once

// The one queue of events of a run, and their delivery to the program's handler, shared by every
// backend.

#include <deque>
#include <vector>

#include "toolkit.h"

class EventQueue {
 public:
  // Queues the event and, unless the handler is running already, hands every queued event to it
  // in order: so each event is handled to its end before the next, also one posted meanwhile.
  void Post(const Event& event);
  // Hands over what waits, at once; null keeps events waiting.
  void SetHandler(EventHandler handler);
  // What waits, oldest first; the queue is left empty.
  std::vector<Event> TakeQueued();

 private:
  void Deliver();

  std::deque<Event> Queued;
  EventHandler Handler;
  bool Delivering = false;
};

// The queue of the run, once the toolkit has started.
EventQueue& TheEventQueue();
