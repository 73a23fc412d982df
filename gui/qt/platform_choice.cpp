// SPDX-License-Identifier: MIT
#include "platform_choice.h"

namespace {
bool Named(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

std::string ChosenPlatform(const char* userPlatform, const char* display, const char* waylandDisplay) {
  // The user's own choice stands, so the caller leaves the toolkit alone.
  if (Named(userPlatform)) return {};
  // DISPLAY wins even when WAYLAND_DISPLAY is also set.
  if (Named(display)) return "xcb;wayland";
  if (Named(waylandDisplay)) return "wayland";
  return {};
}
