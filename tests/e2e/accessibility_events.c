// SPDX-License-Identifier: MIT
// Listens on the accessibility bus, as a screen reader does, and prints each object event that an
// application sends, one line each, until it is stopped with SIGTERM or SIGINT:
//   TYPE <tab> SOURCE'S NAME <tab> DETAIL1 <tab> DETAIL2 <tab> TEXT
// TEXT is the event's string (the text inserted or deleted), the source's description for a
// change of its description, or empty.
// Usage: accessibility_events   (the bus is found through the session bus, as clients find it)
#include <atspi/atspi.h>
#include <glib-unix.h>
#include <stdio.h>
#include <string.h>

static gboolean Stop(gpointer unused) {
  (void)unused;
  atspi_event_quit();
  return G_SOURCE_REMOVE;
}

// Tabs and line ends inside a text would break the line format.
static void PrintField(const char* text) {
  for (const char* c = text; c != NULL && *c != '\0'; ++c) putchar(*c == '\t' || *c == '\n' ? ' ' : *c);
}

static void OnEvent(AtspiEvent* event, void* unused) {
  (void)unused;
  gchar* name = event->source != NULL ? atspi_accessible_get_name(event->source, NULL) : NULL;
  const char* text = G_VALUE_HOLDS_STRING(&event->any_data) ? g_value_get_string(&event->any_data) : NULL;
  // A description's change may come without the new description: then it is asked for.
  gchar* description = NULL;
  if (text == NULL && event->source != NULL &&
      strcmp(event->type, "object:property-change:accessible-description") == 0)
    text = description = atspi_accessible_get_description(event->source, NULL);
  PrintField(event->type);
  putchar('\t');
  PrintField(name);
  printf("\t%d\t%d\t", event->detail1, event->detail2);
  PrintField(text);
  putchar('\n');
  fflush(stdout);
  g_free(name);
  g_free(description);
  g_boxed_free(ATSPI_TYPE_EVENT, event);
}

int main(void) {
  if (atspi_init() < 0) {
    fprintf(stderr, "accessibility_events: no accessibility bus\n");
    return 1;
  }
  AtspiEventListener* listener = atspi_event_listener_new(OnEvent, NULL, NULL);
  GError* error = NULL;
  if (!atspi_event_listener_register(listener, "object:", &error)) {
    fprintf(stderr, "accessibility_events: %s\n", error != NULL ? error->message : "cannot listen");
    return 1;
  }
  g_unix_signal_add(SIGTERM, Stop, NULL);
  g_unix_signal_add(SIGINT, Stop, NULL);
  // The line that says the listener is registered, for the script that waits for it.
  printf("listening\n");
  fflush(stdout);
  atspi_event_main();
  atspi_event_listener_deregister(listener, "object:", NULL);
  g_object_unref(listener);
  return 0;
}
