// SPDX-License-Identifier: MIT
/* Asks a top-level window to close, as its close box does: a WM_DELETE_WINDOW client message.
   Usage: close_window WINDOW-ID (decimal or 0x hex). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

#include "xcb_tool.h"

static xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: close_window WINDOW-ID\n");
    return 2;
  }
  xcb_connection_t* connection = ConnectToDisplay("close_window");
  if (connection == NULL) return 1;
  xcb_client_message_event_t message;
  memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = (xcb_window_t)strtoul(argv[1], NULL, 0);
  message.type = Atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, (const char*)&message);
  /* A round trip before hanging up: a server that sees the connection close may drop requests it
     has not yet handled, and without this one start in five or so never got the message. */
  Sync(connection);
  xcb_disconnect(connection);
  return 0;
}
