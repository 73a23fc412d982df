// SPDX-License-Identifier: MIT
/* The floor of the start-up figures: an xcb client that creates a window of the program's size,
 * maps it, and waits for events until it is ended. */
#include <stdlib.h>
#include <xcb/xcb.h>

int main(void) {
  xcb_connection_t* connection = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(connection)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 300, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  xcb_map_window(connection, window);
  xcb_flush(connection);
  xcb_generic_event_t* event;
  while ((event = xcb_wait_for_event(connection)) != NULL) free(event);
  return 0;
}
