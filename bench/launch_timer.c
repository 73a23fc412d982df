// SPDX-License-Identifier: MIT
/* Whole-process start-up figures on an X server: for each program, the time from starting it to
 * the first map of a top-level window and to its first expose, and its memory once the window has
 * been idle for a moment: the peak RSS (VmHWM), and from smaps_rollup the proportional set size
 * (PSS), the unique set size (USS: pages no other process maps) and the private dirty memory.
 * Only the last is the same whatever else runs: USS grows when no other program maps the same
 * libraries, and VmHWM and PSS count the shared libraries' pages, wholly or in shares.
 *
 * Without a window manager the server answers the map with the window's expose at once, so the
 * expose that a program sees comes at the time of the map. What the program does with it shows
 * as the first drawing into the window, which the Damage extension reports: that is the time
 * given for the first expose, the moment the window's content is on the screen. Programs are run in turn, the order
 * rotated every round, after warm-up rounds that are not counted.
 *
 *   launch_timer [--runs N] [--warmup N] [--idle-ms MS] [--paint-wait-ms MS] [--tsv FILE] NAME=COMMAND...
 *
 * A program that draws nothing within --paint-wait-ms (5000 unless given) of its map is counted
 * without a first paint; a longer wait serves a program run under callgrind.
 *
 * COMMAND is split on spaces. The first program named is ours: every other one's medians are
 * given as a ratio to its medians.
 */
#define _GNU_SOURCE
#include <errno.h>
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
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "xcb_tool.h"

#include "bench_stats.h"

extern char** environ;

enum { MaxPrograms = 16, MaxArgs = 32, MaxRuns = 1000 };

struct Program {
  const char* Name;
  char* Argv[MaxArgs];
  double MapMs[MaxRuns];
  double ExposeMs[MaxRuns];
  double PeakKb[MaxRuns];
  /* From /proc/PID/smaps_rollup at the same moment: the proportional share of every page, the
     pages no other process maps (USS), and of those the ones written to (private dirty), which
     no sharing with other programs changes. */
  double PssKb[MaxRuns];
  double UssKb[MaxRuns];
  double DirtyKb[MaxRuns];
  int Runs;     /* counted runs with a map */
  int Exposes;  /* of those, runs whose first expose was seen */
  int Failures; /* runs without a map in time */
};

static struct Program Programs[MaxPrograms];
static int ProgramCount;

/* VmHWM of the process, in kB, or -1. */
static double PeakRssKb(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* file = fopen(path, "r");
  if (file == NULL) return -1;
  double kb = -1;
  while (fgets(line, sizeof line, file) != NULL)
    if (strncmp(line, "VmHWM:", 6) == 0) kb = strtod(line + 6, NULL);
  fclose(file);
  return kb;
}

/* PSS, USS and private dirty memory of the process, in kB, each -1 where unknown. */
static void SharedAndPrivateKb(pid_t pid, double* pss, double* uss, double* dirty) {
  char path[64], line[256];
  *pss = *uss = *dirty = -1;
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
  FILE* file = fopen(path, "r");
  if (file == NULL) return;
  double clean = -1;
  while (fgets(line, sizeof line, file) != NULL) {
    if (strncmp(line, "Pss:", 4) == 0) *pss = strtod(line + 4, NULL);
    else if (strncmp(line, "Private_Clean:", 14) == 0) clean = strtod(line + 14, NULL);
    else if (strncmp(line, "Private_Dirty:", 14) == 0) *dirty = strtod(line + 14, NULL);
  }
  fclose(file);
  if (clean >= 0 && *dirty >= 0) *uss = clean + *dirty;
}

/* Ends the process group that was started for one run and reaps its leader. */
static void EndRun(pid_t pid) {
  kill(-pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, NULL, WNOHANG) == pid) goto reaped;
    usleep(10000);
  }
  kill(-pid, SIGKILL);
  waitpid(pid, NULL, 0);
reaped:
  /* Whatever else of the group is left (a helper the program started). */
  kill(-pid, SIGKILL);
}

/* One start of one program. Returns 0 when its window was mapped within the time allowed. */
static int MeasureOnce(xcb_connection_t* connection, xcb_window_t root, uint8_t damageEvent, struct Program* program,
                       int idleMs, int paintWaitMs, int counted) {
  Drain(connection);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid;
  const double start = NowMs();
  if (posix_spawnp(&pid, program->Argv[0], NULL, &attributes, program->Argv, environ) != 0) {
    fprintf(stderr, "%s: cannot start %s\n", program->Name, program->Argv[0]);
    posix_spawnattr_destroy(&attributes);
    return -1;
  }
  posix_spawnattr_destroy(&attributes);

  const int fd = xcb_get_file_descriptor(connection);
  xcb_window_t window = XCB_NONE;
  double mapped = -1, exposed = -1;
  const double deadline = start + 15000 + paintWaitMs;
  while (NowMs() < deadline && (mapped < 0 || exposed < 0)) {
    if (mapped >= 0 && NowMs() > start + mapped + paintWaitMs) break;
    if (mapped < 0 && waitpid(pid, NULL, WNOHANG) == pid) {
      fprintf(stderr, "%s: ended before mapping a window\n", program->Name);
      if (counted) program->Failures++;
      kill(-pid, SIGKILL);
      return -1;
    }
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (event == NULL) {
      if (xcb_connection_has_error(connection)) return -1;
      struct pollfd wait = {fd, POLLIN, 0};
      poll(&wait, 1, 20);
      continue;
    }
    const double now = NowMs();
    switch (event->response_type & 0x7f) {
      case XCB_CREATE_NOTIFY: {
        const xcb_create_notify_event_t* created = (const xcb_create_notify_event_t*)event;
        /* Watched from its creation: a program draws only after its map has been answered. */
        if (created->parent == root && !created->override_redirect) {
          xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                            XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
          xcb_flush(connection);
        }
        break;
      }
      case XCB_MAP_NOTIFY: {
        const xcb_map_notify_event_t* map = (const xcb_map_notify_event_t*)event;
        if (mapped < 0 && map->event == root && !map->override_redirect) {
          mapped = now - start;
          window = map->window;
        }
        break;
      }
      default:
        if ((event->response_type & 0x7f) == damageEvent) {
          const xcb_damage_notify_event_t* damage = (const xcb_damage_notify_event_t*)event;
          if (mapped >= 0 && exposed < 0 && damage->drawable == window) exposed = now - start;
        }
        break;
    }
    free(event);
  }

  int result = -1;
  if (mapped >= 0) {
    /* Idle for a moment, then read the peak. */
    usleep((useconds_t)idleMs * 1000);
    const double peak = PeakRssKb(pid);
    double pss, uss, dirty;
    SharedAndPrivateKb(pid, &pss, &uss, &dirty);
    if (counted) {
      const int i = program->Runs++;
      program->MapMs[i] = mapped;
      program->PeakKb[i] = peak;
      program->PssKb[i] = pss;
      program->UssKb[i] = uss;
      program->DirtyKb[i] = dirty;
      if (exposed >= 0) program->ExposeMs[program->Exposes++] = exposed;
    }
    result = 0;
  } else if (counted) {
    program->Failures++;
  }
  EndRun(pid);
  return result;
}

static void ParseProgram(char* argument) {
  if (ProgramCount == MaxPrograms) {
    fprintf(stderr, "too many programs\n");
    exit(2);
  }
  char* equals = strchr(argument, '=');
  if (equals == NULL) {
    fprintf(stderr, "expected NAME=COMMAND, got %s\n", argument);
    exit(2);
  }
  *equals = '\0';
  struct Program* program = &Programs[ProgramCount++];
  program->Name = argument;
  int argc = 0;
  for (char* word = strtok(equals + 1, " "); word != NULL && argc < MaxArgs - 1; word = strtok(NULL, " "))
    program->Argv[argc++] = word;
  program->Argv[argc] = NULL;
}

int main(int argc, char** argv) {
  int runs = 10, warmup = 2, idleMs = 700, paintWaitMs = 5000;
  const char* tsvPath = NULL;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = atoi(argv[++i]);
    else if (strcmp(argv[i], "--warmup") == 0 && i + 1 < argc) warmup = atoi(argv[++i]);
    else if (strcmp(argv[i], "--idle-ms") == 0 && i + 1 < argc) idleMs = atoi(argv[++i]);
    else if (strcmp(argv[i], "--paint-wait-ms") == 0 && i + 1 < argc) paintWaitMs = atoi(argv[++i]);
    else if (strcmp(argv[i], "--tsv") == 0 && i + 1 < argc) tsvPath = argv[++i];
    else ParseProgram(argv[i]);
  }
  if (ProgramCount == 0 || runs < 1 || runs > MaxRuns) {
    fprintf(stderr,
            "usage: launch_timer [--runs N] [--warmup N] [--idle-ms MS] [--paint-wait-ms MS] [--tsv FILE] "
            "NAME=COMMAND...\n");
    return 2;
  }

  xcb_connection_t* connection = ConnectToDisplay("launch_timer");
  if (connection == NULL) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
  if (damage == NULL || !damage->present) {
    fprintf(stderr, "the X server has no Damage extension\n");
    return 1;
  }
  free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), NULL));
  const uint8_t damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);

  for (int round = 0; round < warmup + runs; ++round) {
    for (int k = 0; k < ProgramCount; ++k) {
      struct Program* program = &Programs[(round + k) % ProgramCount];
      MeasureOnce(connection, root, damageEvent, program, idleMs, paintWaitMs, round >= warmup);
    }
  }

  enum { Metrics = 6 };
  static const char* const metrics[Metrics] = {"map_ms", "paint_ms", "peak_rss_mb",
                                               "pss_mb", "uss_mb",   "private_dirty_mb"};
  static const char* const headings[Metrics] = {"first map, ms", "first paint, ms", "VmHWM, MB",
                                                "PSS, MB",       "USS, MB",         "private dirty, MB"};
  FILE* tsv = tsvPath != NULL ? fopen(tsvPath, "w") : NULL;
  if (tsv != NULL) fprintf(tsv, "program\tmetric\tmedian\tmin\tmax\truns\n");
  printf("%-16s", "program");
  for (int m = 0; m < Metrics; ++m) printf(" %22s", headings[m]);
  printf("\n%-16s", "");
  for (int m = 0; m < Metrics; ++m) printf(" %22s", "median (min-max)");
  printf("\n");
  struct Summary all[MaxPrograms][Metrics];
  for (int k = 0; k < ProgramCount; ++k) {
    struct Program* program = &Programs[k];
    double* const kb[4] = {program->PeakKb, program->PssKb, program->UssKb, program->DirtyKb};
    for (int i = 0; i < program->Runs; ++i)
      for (int j = 0; j < 4; ++j) kb[j][i] /= 1024.0; /* MB from here on */
    struct Summary* s = all[k];
    s[0] = Summarise(program->MapMs, program->Runs);
    s[1] = Summarise(program->ExposeMs, program->Exposes);
    for (int j = 0; j < 4; ++j) s[2 + j] = Summarise(kb[j], program->Runs);
    printf("%-16s", program->Name);
    for (int m = 0; m < Metrics; ++m) {
      char cell[64];
      if (s[m].Count == 0) snprintf(cell, sizeof cell, "-");
      else snprintf(cell, sizeof cell, "%.1f (%.1f-%.1f)", s[m].Median, s[m].Min, s[m].Max);
      printf(" %22s", cell);
    }
    if (program->Failures > 0 || program->Exposes < program->Runs)
      printf("  [%d runs, %d with a paint, %d failed]", program->Runs, program->Exposes, program->Failures);
    printf("\n");
    if (tsv != NULL)
      for (int m = 0; m < Metrics; ++m)
        if (s[m].Count > 0)
          fprintf(tsv, "%s\t%s\t%.2f\t%.2f\t%.2f\t%d\n", program->Name, metrics[m], s[m].Median, s[m].Min, s[m].Max,
                  s[m].Count);
  }
  if (ProgramCount > 1) {
    printf("\nratio of %s's median to each other program's (below 1: %s is faster or smaller)\n", Programs[0].Name,
           Programs[0].Name);
    printf("%-16s", "program");
    for (int m = 0; m < Metrics; ++m) printf(" %18s", metrics[m]);
    printf("\n");
    for (int k = 1; k < ProgramCount; ++k) {
      printf("%-16s", Programs[k].Name);
      for (int m = 0; m < Metrics; ++m) {
        if (all[k][m].Count == 0 || all[0][m].Count == 0 || all[k][m].Median <= 0) printf(" %18s", "-");
        else printf(" %18.2f", all[0][m].Median / all[k][m].Median);
      }
      printf("\n");
    }
  }
  if (tsv != NULL) fclose(tsv);
  xcb_disconnect(connection);
  return 0;
}
