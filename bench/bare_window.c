// SPDX-License-Identifier: MIT
/* The xcb floor of the benchmarks: a raw xcb client with a window of the program's size, which
 * paints the floors' picture (floor_scene.h). A press on the reference ring starts a drag (the
 * crosshair shows), and each move turns the markers: for every ring and every field, the
 * rectangle that holds its old and its new place is composed in memory and sent as one image,
 * then the fields' texts are drawn with the server's core font, and the requests are flushed
 * once. Nothing is merged: every move is handled.
 *
 *   zirkelton_bare_window [--markers 2|5]
 */
#include <stdlib.h>
#include <xcb/xcb.h>

#include "floor_scene.h"

/* Composes the rectangle and sends it as one image. */
static void SendComposed(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc,
                         const xcb_screen_t* screen, struct Rect r) {
  r = Compose(r);
  if (r.Width == 0 || r.Height == 0) return;
  xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, (uint16_t)r.Width, (uint16_t)r.Height, (int16_t)r.X,
                (int16_t)r.Y, 0, screen->root_depth, (uint32_t)(r.Width * r.Height * 4), (const uint8_t*)Composed);
}

static void DrawTexts(xcb_connection_t* connection, xcb_window_t window, xcb_gcontext_t gc) {
  for (int i = 0; i < MarkerCount; ++i) {
    const struct Rect field = Fields[i];
    char text[8];
    const int length = HueText(i, text, sizeof text);
    xcb_image_text_8(connection, (uint8_t)length, window, gc, (int16_t)(field.X + 3), (int16_t)(field.Y + 13), text);
  }
}

int main(int argc, char** argv) {
  ChooseMarkers(argc == 3 && strcmp(argv[1], "--markers") == 0 ? atoi(argv[2]) : 2);
  xcb_connection_t* connection = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(connection)) return 1;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

  const xcb_font_t font = xcb_generate_id(connection);
  xcb_open_font(connection, font, 5, "fixed");
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  const uint32_t gcValues[] = {0, 0xffffff, font};
  xcb_create_gc(connection, gc, screen->root, XCB_GC_FOREGROUND | XCB_GC_BACKGROUND | XCB_GC_FONT, gcValues);
  const xcb_font_t cursorFont = xcb_generate_id(connection);
  xcb_open_font(connection, cursorFont, 6, "cursor");
  const xcb_cursor_t crosshair = xcb_generate_id(connection);
  enum { CrosshairGlyph = 34 };
  xcb_create_glyph_cursor(connection, crosshair, cursorFont, cursorFont, CrosshairGlyph, CrosshairGlyph + 1, 0, 0, 0,
                          0xffff, 0xffff, 0xffff);

  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                                      XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_BUTTON_MOTION};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 100, 100, 300, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  xcb_map_window(connection, window);
  xcb_flush(connection);

  int dragging = 0;
  xcb_generic_event_t* event;
  while ((event = xcb_wait_for_event(connection)) != NULL) {
    switch (event->response_type & 0x7f) {
      case XCB_EXPOSE:
        SendComposed(connection, window, gc, screen, (struct Rect){0, 0, Side, Side});
        DrawTexts(connection, window, gc);
        break;
      case XCB_BUTTON_PRESS: {
        const xcb_button_press_event_t* press = (const xcb_button_press_event_t*)event;
        if (press->detail == 1 && Inside(Rings[0], press->event_x, press->event_y)) {
          dragging = 1;
          xcb_change_window_attributes(connection, window, XCB_CW_CURSOR, &crosshair);
        }
        break;
      }
      case XCB_BUTTON_RELEASE:
        if (dragging && ((const xcb_button_release_event_t*)event)->detail == 1) {
          dragging = 0;
          const uint32_t none = XCB_NONE;
          xcb_change_window_attributes(connection, window, XCB_CW_CURSOR, &none);
        }
        break;
      case XCB_MOTION_NOTIFY: {
        const xcb_motion_notify_event_t* motion = (const xcb_motion_notify_event_t*)event;
        const int angle = (int)(atan2(motion->event_y - 100, motion->event_x - 100) * 57.29577951308232);
        if (!dragging || angle == BaseAngle) break;
        struct Rect oldRings[MaxMarkers], oldFields[MaxMarkers];
        memcpy(oldRings, Rings, sizeof Rings);
        memcpy(oldFields, Fields, sizeof Fields);
        Place(angle);
        for (int i = 0; i < MarkerCount; ++i) {
          SendComposed(connection, window, gc, screen, United(oldRings[i], Rings[i]));
          SendComposed(connection, window, gc, screen, United(oldFields[i], Fields[i]));
        }
        DrawTexts(connection, window, gc);
        break;
      }
      default: break;
    }
    free(event);
    xcb_flush(connection);
  }
  return 0;
}
