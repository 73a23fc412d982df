// SPDX-License-Identifier: MIT
#pragma once

// The program started afresh in this process, as main starts it, with the event loop's handler
// taking every event; gone again, window and all, with the session. Tests, the soak and the
// benchmarks each run the program this way.

#include <memory>
#include <utility>
#include <vector>

#include "application.h"
#include "event_loop.h"
#include "toolkit.h"
#include "toolkit_testing.h"

class ProgramSession {
 public:
  ProgramSession() {
    RegisterImages();  // once per process in effect: the store keeps the first registration
    StartUp(*App);
    ProcessPendingEvents();
    StartUpEvents = TakeQueuedEvents();
    HandleWith([app = App.get()](const Event& event) { HandleEvent(*app, event); });
  }
  ~ProgramSession() {
    SetPointer(DefaultPointer);
    SetEventHandler(nullptr);
    App.reset();
    TakeQueuedEvents();
  }
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Every event goes to `handler` from now on, which hands it to the loop's HandleEvent itself.
  void HandleWith(EventHandler handler) { SetEventHandler(std::move(handler)); }

  std::unique_ptr<Application> App = std::make_unique<Application>();
  std::vector<Event> StartUpEvents;  // what the toolkit reported before the loop's first wait
};
