// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only. The backend's fast paths paint the same pixels as the toolkit's
// plain path, with less work: a ring's repaint left to the one sync of the toolkit that paints and
// flushes the window once per handled event. Off (a switch for tests, in gui/testing), every
// repaint goes through the toolkit at once with its own flush. The pixel-identity test compares
// the two.

// What the backend does when the handler is done with an event: one sync of the toolkit, which
// flushes the window to the screen once. The backend calls it after each event it hands to the
// handler; benchmarks and tests that call the program's handler themselves call it after it.
void ShowHandledEvent();
