// SPDX-License-Identifier: MIT
/* A drag under load, on a real X server: starts the program, presses the left button on the
 * reference marker's ring through XTest, floods the server with pointer moves around the wheel
 * as fast as it takes them, and releases the button.
 *
 *   drag_load [--moves N] [--harmony N] [--tsv FILE] COMMAND...
 *
 * --harmony N clicks harmony button N first (5: "3-2", five markers), so that five rings and five
 * fields follow each move; without it the program's first scheme, two markers, is dragged.
 *
 * Reported: the program's CPU time per move (user and system time of all its threads, from
 * /proc/PID/stat), the rate at which the server took the moves, and whether any were still
 * queued when the flood ended. The release is the probe for that: the program ends the drag when
 * it handles the release, which sets the default pointer, and the server reports the change of
 * pointer (XFixes). The release is handled after every move before it, so the time from the end
 * of the flood to that report is the time the program still needed for queued moves.
 */
#define _GNU_SOURCE
#include <math.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>
#include <xcb/xtest.h>

#include "xcb_tool.h"

extern char** environ;

/* User plus system time of all the process's threads, in microseconds. */
static double CpuMicroseconds(pid_t pid) {
  char path[64], text[1024];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* file = fopen(path, "r");
  if (file == NULL) return -1;
  const size_t length = fread(text, 1, sizeof text - 1, file);
  fclose(file);
  text[length] = '\0';
  /* Fields after the command name, which is in parentheses and may hold spaces. */
  const char* p = strrchr(text, ')');
  if (p == NULL) return -1;
  unsigned long utime = 0, stime = 0;
  if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime, &stime) != 2) return -1;
  return (double)(utime + stime) * 1e6 / (double)sysconf(_SC_CLK_TCK);
}

static uint8_t CursorEvent;

/* Waits up to timeoutMs for the server to report a change of the pointer shown; returns the time
 * of the report, or -1. Also notes the program's top-level window when it is mapped. */
static double WaitForCursorChange(xcb_connection_t* connection, xcb_window_t root, xcb_window_t* mapped,
                                  double timeoutMs) {
  const double deadline = NowMs() + timeoutMs;
  const int fd = xcb_get_file_descriptor(connection);
  for (;;) {
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(connection)) != NULL) {
      const uint8_t type = event->response_type & 0x7f;
      if (type == XCB_MAP_NOTIFY && mapped != NULL) {
        const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
        if (*mapped == XCB_NONE && map->event == root && !map->override_redirect) *mapped = map->window;
      }
      free(event);
      if (type == CursorEvent) return NowMs();
    }
    const double left = deadline - NowMs();
    if (left <= 0) return -1;
    struct pollfd wait = {fd, POLLIN, 0};
    poll(&wait, 1, left < 20 ? (int)left + 1 : 20);
  }
}

static void Motion(xcb_connection_t* connection, xcb_window_t root, int x, int y) {
  xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, (int16_t)x, (int16_t)y, 0);
}

static void Button(xcb_connection_t* connection, xcb_window_t root, uint8_t type) {
  xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, root, 0, 0, 0);
}

static void End(pid_t pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, NULL, 0);
}

int main(int argc, char** argv) {
  int moves = 10000;
  int harmony = 0;
  const char* tsvPath = NULL;
  int first = 1;
  while (first < argc && argv[first][0] == '-') {
    if (strcmp(argv[first], "--moves") == 0 && first + 1 < argc) moves = atoi(argv[first + 1]), first += 2;
    else if (strcmp(argv[first], "--harmony") == 0 && first + 1 < argc) harmony = atoi(argv[first + 1]), first += 2;
    else if (strcmp(argv[first], "--tsv") == 0 && first + 1 < argc) tsvPath = argv[first + 1], first += 2;
    else break;
  }
  if (first >= argc || moves < 1) {
    fprintf(stderr, "usage: drag_load [--moves N] [--harmony N] [--tsv FILE] COMMAND...\n");
    return 2;
  }

  xcb_connection_t* connection = ConnectToDisplay("drag_load");
  if (connection == NULL) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection, &xcb_test_id);
  const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (xtest == NULL || !xtest->present || xfixes == NULL || !xfixes->present) {
    fprintf(stderr, "the X server lacks XTest or XFixes\n");
    return 1;
  }
  free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), NULL));
  CursorEvent = xfixes->first_event + XCB_XFIXES_CURSOR_NOTIFY;
  xcb_xfixes_select_cursor_input(connection, root, XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR);
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  /* The pointer starts away from where the window will be. */
  Motion(connection, root, 2, 2);
  Drain(connection);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid;
  if (posix_spawnp(&pid, argv[first], NULL, &attributes, argv + first, environ) != 0) {
    fprintf(stderr, "cannot start %s\n", argv[first]);
    return 1;
  }
  posix_spawnattr_destroy(&attributes);

  xcb_window_t window = XCB_NONE;
  const double deadline = NowMs() + 15000;
  while (window == XCB_NONE && NowMs() < deadline) WaitForCursorChange(connection, root, &window, 50);
  if (window == XCB_NONE) {
    fprintf(stderr, "no window was mapped\n");
    End(pid);
    return 1;
  }
  xcb_translate_coordinates_reply_t* origin =
      xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0), NULL);
  const int originX = origin != NULL ? origin->dst_x : 0, originY = origin != NULL ? origin->dst_y : 0;
  free(origin);
  /* Let start-up and the first paint finish. */
  usleep(1000 * 1000);

  /* The harmony button first (0 "Komplement.", two markers; 5 "3-2", five): a click on it. */
  if (harmony > 0) {
    Motion(connection, root, originX + 215, originY + 88 + 16 * harmony + 8);
    Sync(connection);
    usleep(100 * 1000);
    Button(connection, root, XCB_BUTTON_PRESS);
    Button(connection, root, XCB_BUTTON_RELEASE);
    Sync(connection);
    usleep(300 * 1000);
  }

  /* Over the middle of the reference marker's ring at base angle 0, the hand shows; the press
   * starts the drag and shows the crosshair. */
  const int centreX = originX + 100, centreY = originY + 100;
  Motion(connection, root, centreX + 90, centreY);
  Sync(connection);
  WaitForCursorChange(connection, root, NULL, 500);
  usleep(100 * 1000);
  Drain(connection);
  Button(connection, root, XCB_BUTTON_PRESS);
  Sync(connection);
  if (WaitForCursorChange(connection, root, NULL, 2000) < 0) {
    fprintf(stderr, "the press on the ring started no drag\n");
    End(pid);
    return 1;
  }
  usleep(100 * 1000);
  Drain(connection);

  /* Around the wheel on the ring circle, 3 degrees a move, so that every move is to a new pixel
   * and turns the markers: the dragged ring is disabled and lets the moves through to the wheel,
   * and the path keeps clear of the text fields and of the other ring. */
  const double cpuBefore = CpuMicroseconds(pid);
  const double floodStart = NowMs();
  for (int i = 1; i <= moves; ++i) {
    const double angle = (i * 3 % 360) * M_PI / 180;
    Motion(connection, root, centreX + (int)lround(90 * cos(angle)), centreY + (int)lround(90 * sin(angle)));
    /* A round trip now and then: the server takes the moves at its own pace, not ours. */
    if (i % 64 == 0) Sync(connection);
  }
  Sync(connection);
  const double floodEnd = NowMs();
  const double cpuAtEnd = CpuMicroseconds(pid);
  Button(connection, root, XCB_BUTTON_RELEASE);
  Sync(connection);
  const double released = WaitForCursorChange(connection, root, NULL, 30000);
  usleep(100 * 1000);
  const double cpuAfter = CpuMicroseconds(pid);
  End(pid);
  if (released < 0) {
    fprintf(stderr, "the release was not handled\n");
    return 1;
  }

  const double perMove = (cpuAfter - cpuBefore) / moves;
  const double floodMs = floodEnd - floodStart;
  const double drainMs = released - floodEnd;
  /* The release itself costs about one move; anything beyond a few moves' worth was a queue.
   * How many: the moves less those that the CPU time used during the flood paid for. */
  const int anyQueued = drainMs * 1000 > 3 * perMove + 1000;
  const double handled = (cpuAtEnd - cpuBefore) / perMove;
  const double queued = handled < moves ? moves - handled : 0;
  printf("drag under load: %d moves in %.0f ms (%.0f moves/s taken by the server)\n", moves, floodMs,
         moves / floodMs * 1000);
  printf("  CPU per move: %.1f us (%.0f%% of the flood's wall time; %.1f us a move while it lasted)\n", perMove,
         100 * (cpuAfter - cpuBefore) / (floodMs * 1000), (cpuAtEnd - cpuBefore) / moves);
  printf("  release handled %.2f ms after the flood ended: %s\n", drainMs,
         anyQueued ? "moves were still queued" : "no moves were queued");
  if (anyQueued) printf("  about %.0f moves were still queued\n", queued);
  if (tsvPath != NULL) {
    FILE* tsv = fopen(tsvPath, "w");
    if (tsv != NULL) {
      fprintf(tsv, "metric\tvalue\n");
      fprintf(tsv, "moves\t%d\nflood_ms\t%.2f\ncpu_per_move_us\t%.2f\ndrain_ms\t%.3f\nqueued\t%d\n", moves, floodMs,
              perMove, drainMs, anyQueued);
      fclose(tsv);
    }
  }
  xcb_disconnect(connection);
  return 0;
}
