// SPDX-License-Identifier: MIT
/* A Weston module for the Wayland tests: on SIGUSR1 the compositor asks every window it shows to
   close, as a close box drawn by the compositor would (xdg_toplevel.close). Loaded with
   weston --modules=/path/to/weston_close.so. */
#include <signal.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

static int CloseEveryWindow(int signal, void* data) {
  (void)signal;
  struct weston_compositor* compositor = data;
  struct weston_view* view;
  wl_list_for_each(view, &compositor->view_list, link) {
    if (weston_surface_is_desktop_surface(view->surface))
      weston_desktop_surface_close(weston_surface_get_desktop_surface(view->surface));
  }
  return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  (void)argc;
  (void)argv;
  struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
  return wl_event_loop_add_signal(loop, SIGUSR1, CloseEveryWindow, compositor) != NULL ? 0 : -1;
}
