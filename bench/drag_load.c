// SPDX-License-Identifier: MIT
/* A drag on a real X server: starts the program, presses the left button on the reference marker's
 * ring through XTest, moves the pointer around the wheel, and releases the button.
 *
 *   drag_load [--moves N] [--rate HZ] [--harmony N] [--server-pid PID] [--also-pid PID]
 *             [--patience-ms MS] [--tsv FILE] COMMAND...
 *
 * --rate HZ paces the moves, one every 1/HZ s, each sent on its own, as a mouse sends them; without
 * it the server is flooded with moves as fast as it takes them. A paced move pays for the
 * program's wake-up; in a flood that cost is spread over the moves queued behind it.
 *
 * --patience-ms MS waits that much longer for the window, for the press to start the drag and for
 * the release, for a program run under a tool that slows it (callgrind).
 *
 * --harmony N clicks harmony button N first (5: "3-2", five markers), so that five rings and five
 * fields follow each move; without it the program's first scheme, two markers, is dragged.
 *
 * Reported, per move sent: the CPU time (user and system, all threads) of the program's process
 * group, from /proc/PID/stat; with --server-pid, that of the X server too, and with --also-pid
 * that of one more process that works for the program (Wine's server). The time counted runs from
 * the first move until the release has been handled: the program ends the drag when it handles
 * the release, which sets the default pointer, and the server reports that change (XFixes). The
 * release is handled after every move before it, so no queued move escapes the count.
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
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

/* User plus system time of all the process's threads, in microseconds, and its process group;
 * -1 for a process that is gone. */
static double ProcessCpuMicroseconds(long pid, long* group) {
  char path[64], text[1024];
  snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  FILE* file = fopen(path, "r");
  if (file == NULL) return -1;
  const size_t length = fread(text, 1, sizeof text - 1, file);
  fclose(file);
  text[length] = '\0';
  /* Fields after the command name, which is in parentheses and may hold spaces. */
  const char* p = strrchr(text, ')');
  if (p == NULL) return -1;
  long processGroup = 0;
  unsigned long utime = 0, stime = 0;
  if (sscanf(p + 2, "%*c %*d %ld %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &processGroup, &utime, &stime) != 3)
    return -1;
  if (group != NULL) *group = processGroup;
  return (double)(utime + stime) * 1e6 / (double)sysconf(_SC_CLK_TCK);
}

/* The CPU time of every process in the group, in microseconds: the program and whatever helper
 * processes it started. */
static double GroupCpuMicroseconds(pid_t group) {
  DIR* processes = opendir("/proc");
  if (processes == NULL) return -1;
  double total = 0;
  struct dirent* entry;
  while ((entry = readdir(processes)) != NULL) {
    char* end;
    const long pid = strtol(entry->d_name, &end, 10);
    long itsGroup = 0;
    if (*end != '\0' || pid <= 0) continue;
    const double cpu = ProcessCpuMicroseconds(pid, &itsGroup);
    if (cpu >= 0 && itsGroup == group) total += cpu;
  }
  closedir(processes);
  return total;
}

/* The CPU time of one process, or 0 where none is named. */
static double OneProcessCpuMicroseconds(pid_t pid) { return pid > 0 ? ProcessCpuMicroseconds(pid, NULL) : 0; }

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

/* Sleeps until the monotonic clock reads dueMs. */
static void SleepUntil(double dueMs) {
  struct timespec due = {(time_t)(dueMs / 1000), (long)((dueMs - 1000 * (double)(time_t)(dueMs / 1000)) * 1e6)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, NULL) == EINTR) continue;
}

int main(int argc, char** argv) {
  int moves = 10000;
  int harmony = 0;
  double rate = 0;
  pid_t serverPid = 0, alsoPid = 0;
  double patienceMs = 0;
  const char* tsvPath = NULL;
  int first = 1;
  while (first < argc && argv[first][0] == '-' && first + 1 < argc) {
    const char* option = argv[first];
    const char* value = argv[first + 1];
    if (strcmp(option, "--moves") == 0) moves = atoi(value);
    else if (strcmp(option, "--rate") == 0) rate = atof(value);
    else if (strcmp(option, "--harmony") == 0) harmony = atoi(value);
    else if (strcmp(option, "--server-pid") == 0) serverPid = (pid_t)atoi(value);
    else if (strcmp(option, "--also-pid") == 0) alsoPid = (pid_t)atoi(value);
    else if (strcmp(option, "--patience-ms") == 0) patienceMs = atof(value);
    else if (strcmp(option, "--tsv") == 0) tsvPath = value;
    else break;
    first += 2;
  }
  if (first >= argc || moves < 1 || rate < 0) {
    fprintf(stderr,
            "usage: drag_load [--moves N] [--rate HZ] [--harmony N] [--server-pid PID] [--also-pid PID] "
            "[--patience-ms MS] [--tsv FILE] COMMAND...\n");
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
  const double deadline = NowMs() + 15000 + patienceMs;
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
  if (WaitForCursorChange(connection, root, NULL, 2000 + patienceMs) < 0) {
    fprintf(stderr, "the press on the ring started no drag\n");
    End(pid);
    return 1;
  }
  usleep(100 * 1000);
  Drain(connection);

  /* Around the wheel on the ring circle, 3 degrees a move, so that every move is to a new pixel
   * and turns the markers: the dragged ring is disabled and lets the moves through to the wheel,
   * and the path keeps clear of the text fields and of the other ring. */
  const double serverBefore = OneProcessCpuMicroseconds(serverPid), alsoBefore = OneProcessCpuMicroseconds(alsoPid);
  const double cpuBefore = GroupCpuMicroseconds(pid);
  const double start = NowMs();
  for (int i = 1; i <= moves; ++i) {
    const double angle = (i * 3 % 360) * M_PI / 180;
    if (rate > 0) SleepUntil(start + i * 1000.0 / rate);
    Motion(connection, root, centreX + (int)lround(90 * cos(angle)), centreY + (int)lround(90 * sin(angle)));
    if (rate > 0) xcb_flush(connection);
    /* A round trip now and then: a flood goes at the server's pace, not ours. */
    else if (i % 64 == 0) Sync(connection);
  }
  Sync(connection);
  const double sent = NowMs();
  Button(connection, root, XCB_BUTTON_RELEASE);
  Sync(connection);
  const double released = WaitForCursorChange(connection, root, NULL, 30000 + patienceMs);
  const double cpuAfter = GroupCpuMicroseconds(pid);
  const double serverAfter = OneProcessCpuMicroseconds(serverPid), alsoAfter = OneProcessCpuMicroseconds(alsoPid);
  End(pid);
  if (released < 0) {
    fprintf(stderr, "the release was not handled\n");
    return 1;
  }

  const double programUs = (cpuAfter - cpuBefore) / moves;
  const double serverUs = (serverAfter - serverBefore) / moves, alsoUs = (alsoAfter - alsoBefore) / moves;
  const double sendMs = sent - start, handledMs = released - start;
  printf("drag: %d moves sent in %.0f ms (%.0f a second, %s), all handled %.0f ms after the first\n", moves, sendMs,
         moves / sendMs * 1000, rate > 0 ? "paced" : "a flood", handledMs);
  printf("  CPU per move: program %.1f us", programUs);
  if (serverPid > 0) printf(", X server %.1f us", serverUs);
  if (alsoPid > 0) printf(", process %d %.1f us", (int)alsoPid, alsoUs);
  printf("\n");
  if (tsvPath != NULL) {
    FILE* tsv = fopen(tsvPath, "w");
    if (tsv != NULL) {
      fprintf(tsv, "metric\tvalue\n");
      fprintf(tsv, "moves\t%d\nrate_hz\t%.0f\nsend_ms\t%.2f\nhandled_ms\t%.2f\n", moves, rate, sendMs, handledMs);
      fprintf(tsv, "program_us\t%.2f\n", programUs);
      if (serverPid > 0) fprintf(tsv, "server_us\t%.2f\n", serverUs);
      if (alsoPid > 0) fprintf(tsv, "also_us\t%.2f\n", alsoUs);
      fclose(tsv);
    }
  }
  xcb_disconnect(connection);
  return 0;
}
