// SPDX-License-Identifier: MIT
#include "event_queue.h"

#include <deque>
#include <utility>

namespace {

std::deque<Event> Queue;
EventHandler Handler;
bool Delivering = false;

void Deliver() {
  if (!Handler || Delivering) return;
  Delivering = true;
  while (!Queue.empty()) {
    const Event event = Queue.front();
    Queue.pop_front();
    Handler(event);
  }
  Delivering = false;
}

}  // namespace

void PostEvent(const Event& event) {
  Queue.push_back(event);
  Deliver();
}

bool HandlerRunning() { return Delivering; }

void SetEventHandler(EventHandler handler) {
  Handler = std::move(handler);
  Deliver();
}

std::vector<Event> TakeQueuedEvents() {
  std::vector<Event> events(Queue.begin(), Queue.end());
  Queue.clear();
  return events;
}
