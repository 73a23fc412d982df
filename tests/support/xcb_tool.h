// SPDX-License-Identifier: MIT
#pragma once

/* What the small xcb tools of the tests and the benchmarks share: the clock, a connection to the
   display, and a round trip. */

#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <xcb/xcb.h>

/* Milliseconds on the monotonic clock. */
static inline double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  /* Exact conversions: seconds since boot and nanoseconds (below 1e9) lie far below 2^53. */
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* The display named by DISPLAY, or null after saying on stderr, in the tool's name, why not. */
static inline xcb_connection_t* ConnectToDisplay(const char* tool) {
  xcb_connection_t* connection = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(connection)) {
    fprintf(stderr, "%s: cannot connect to the display\n", tool);
    xcb_disconnect(connection);
    return NULL;
  }
  return connection;
}

/* A round trip: every request sent before it has been handled by the server when it returns. */
static inline void Sync(xcb_connection_t* connection) {
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
}

/* A round trip, then every event that came meanwhile dropped. */
static inline void Drain(xcb_connection_t* connection) {
  Sync(connection);
  xcb_generic_event_t* event;
  while ((event = xcb_poll_for_event(connection)) != NULL) free(event);
}
