// SPDX-License-Identifier: MIT
/* A Weston module that lets the Wayland tests act as a person at the compositor would. Loaded with
   weston --modules=/path/to/weston_driver.so.
   - On SIGUSR1 the compositor asks every window it shows to close, as a close box drawn by the
     compositor would (xdg_toplevel.close).
   - It gives the compositor a seat with a pointer, which the headless backend has not.
   - With ZIRKELTON_WESTON_COMMANDS set to a file's path, it writes "ready" into that path with
     ".done" appended once it takes signals, and on each SIGUSR2 it carries out the file's lines in
     order and then writes its replies, one line for each, into the ".done" file (whole, by a
     rename), so that a script can wait for it. The commands:
       move X Y   the pointer to (X, Y) of the client area of the top-most window, in logical
                  pixels (fractions allowed); replies "ok"
       press      the left button down; replies "ok"
       release    the left button up; replies "ok"
       where      replies "X Y SCALE BUFFER_SCALE WIDTH HEIGHT": the client area's top-left in the
                  output's logical pixels, the output's scale, the scale of the window's buffer
                  (what Qt's device pixel ratio is) and the client area's size in logical pixels
     A line that cannot be carried out replies "error ..." and the rest still run. */
#include <linux/input-event-codes.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

/* Weston 10 exports these to its backends but installs no header for them; the declarations are
   those of its libweston/libweston-internal.h and libweston/backend.h. */
void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor, const char* seatName);
int weston_seat_init_pointer(struct weston_seat* seat);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_pointer_frame(struct weston_seat* seat);

struct Driver {
  struct weston_compositor* Compositor;
  struct weston_seat Seat;
  const char* Commands;  // the command file's path, or null when no script drives the pointer
};

// The program's window content, in the coordinates of its surface.
struct ClientArea {
  int X, Y, Width, Height;
};

static int CloseEveryWindow(int signal, void* data) {
  (void)signal;
  struct Driver* driver = data;
  struct weston_view* view;
  wl_list_for_each(view, &driver->Compositor->view_list, link) {
    if (weston_surface_is_desktop_surface(view->surface))
      weston_desktop_surface_close(weston_surface_get_desktop_surface(view->surface));
  }
  return 0;
}

// The compositor keeps its views top-most first. The shell's panel and background are no desktop
// surfaces; a popup (a tooltip) is one, but its view hangs on its window's.
static struct weston_view* TopWindow(struct weston_compositor* compositor) {
  struct weston_view* view;
  wl_list_for_each(view, &compositor->view_list, link) {
    if (weston_surface_is_desktop_surface(view->surface) && !view->geometry.parent && view->output &&
        weston_view_is_mapped(view))
      return view;
  }
  return NULL;
}

/* Qt draws its own title bar and border on Weston, into the window's surface, and declares the
   whole frame as the xdg window geometry, so neither the surface nor the geometry says where the
   content starts (with Qt 6.4 it lies at (3, 30) of a 306x233 surface). The opaque region does:
   Qt marks the content opaque and nothing else, as the decoration's corners are rounded. So the
   client area is the extents of the surface's opaque region. A window that declares none (one
   with a translucent content) has no client area here, and the commands that need one fail. */
static int FindClientArea(struct weston_view* view, struct ClientArea* area) {
  if (!pixman_region32_not_empty(&view->surface->opaque)) return 0;
  const pixman_box32_t* box = pixman_region32_extents(&view->surface->opaque);
  *area = (struct ClientArea){box->x1, box->y1, box->x2 - box->x1, box->y2 - box->y1};
  return 1;
}

static void Carry(struct Driver* driver, const char* line, FILE* reply) {
  struct timespec time;
  weston_compositor_get_time(&time);
  double x, y;
  int end = 0;
  if (strcmp(line, "press") == 0 || strcmp(line, "release") == 0) {
    notify_button(&driver->Seat, &time, BTN_LEFT,
                  line[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&driver->Seat);
    fputs("ok\n", reply);
    return;
  }
  const int move = sscanf(line, "move %lf %lf%n", &x, &y, &end) == 2 && line[end] == '\0';
  if (!move && strcmp(line, "where") != 0) {
    fprintf(reply, "error unknown command: %s\n", line);
    return;
  }
  struct weston_view* view = TopWindow(driver->Compositor);
  struct ClientArea area;
  if (!view) {
    fputs("error no window\n", reply);
    return;
  }
  if (!FindClientArea(view, &area)) {
    fputs("error the window marks no area opaque\n", reply);
    return;
  }
  float globalX, globalY;
  if (move) {
    weston_view_to_global_float(view, (float)(area.X + x), (float)(area.Y + y), &globalX, &globalY);
    notify_motion_absolute(&driver->Seat, &time, globalX, globalY);
    notify_pointer_frame(&driver->Seat);
    fputs("ok\n", reply);
    return;
  }
  weston_view_to_global_float(view, (float)area.X, (float)area.Y, &globalX, &globalY);
  fprintf(reply, "%g %g %d %d %d %d\n", globalX - (float)view->output->x, globalY - (float)view->output->y,
          view->output->current_scale, view->surface->buffer_viewport.buffer.scale, area.Width, area.Height);
}

// Writes the reply file whole: a script waiting for it never reads half of it.
static FILE* StartReply(const struct Driver* driver, char* partial, size_t size) {
  snprintf(partial, size, "%s.part", driver->Commands);
  return fopen(partial, "w");
}

static void FinishReply(const struct Driver* driver, FILE* reply, const char* partial) {
  char done[4096];
  snprintf(done, sizeof done, "%s.done", driver->Commands);
  fclose(reply);
  rename(partial, done);
}

static int CarryCommands(int signal, void* data) {
  (void)signal;
  struct Driver* driver = data;
  char partial[4096];
  FILE* reply = StartReply(driver, partial, sizeof partial);
  if (!reply) return 0;
  FILE* commands = fopen(driver->Commands, "r");
  if (!commands) {
    fprintf(reply, "error cannot read %s\n", driver->Commands);
  } else {
    char line[256];
    while (fgets(line, sizeof line, commands)) {
      line[strcspn(line, "\r\n")] = '\0';
      if (line[0] != '\0') Carry(driver, line, reply);
    }
    fclose(commands);
  }
  FinishReply(driver, reply, partial);
  return 0;
}

// NOLINTNEXTLINE(readability-non-const-parameter): the signature is the one weston looks up.
WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  (void)argc;
  (void)argv;
  static struct Driver driver;
  driver.Compositor = compositor;
  driver.Commands = getenv("ZIRKELTON_WESTON_COMMANDS");
  weston_seat_init(&driver.Seat, compositor, "default");
  if (weston_seat_init_pointer(&driver.Seat) != 0) return -1;
  struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
  if (!wl_event_loop_add_signal(loop, SIGUSR1, CloseEveryWindow, &driver)) return -1;
  if (!driver.Commands) return 0;
  if (!wl_event_loop_add_signal(loop, SIGUSR2, CarryCommands, &driver)) return -1;
  // Weston opens its socket before it loads modules: a signal sent before this point would end it.
  char partial[4096];
  FILE* reply = StartReply(&driver, partial, sizeof partial);
  if (!reply) return -1;
  fputs("ready\n", reply);
  FinishReply(&driver, reply, partial);
  return 0;
}
