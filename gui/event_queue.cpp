// SPDX-License-Identifier: MIT
#include "event_queue.h"

#include <utility>

void EventQueue::Post(const Event& event) {
  Queued.push_back(event);
  Deliver();
}

void EventQueue::SetHandler(EventHandler handler) {
  Handler = std::move(handler);
  Deliver();
}

std::vector<Event> EventQueue::TakeQueued() {
  std::vector<Event> events(Queued.begin(), Queued.end());
  Queued.clear();
  return events;
}

// The flag makes a Post from inside the handler only queue: this loop reaches that event after the
// current one returns, so each event runs whole and in order.
void EventQueue::Deliver() {
  if (!Handler || Delivering) return;
  Delivering = true;
  while (!Queued.empty()) {
    const Event event = Queued.front();
    Queued.pop_front();
    Handler(event);
  }
  Delivering = false;
}
