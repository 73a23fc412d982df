// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform_choice.h"

TEST(PlatformChoice, X11WhereThereIsOneWaylandWhereOnlyItIsAndTheUsersChoiceStands) {
  struct Case {
    const char* Platform;
    const char* Display;
    const char* Wayland;
    const char* Chosen;
  };
  const Case cases[] = {
      {nullptr, ":0", nullptr, "xcb;wayland"},
      {nullptr, ":0", "wayland-0", "xcb;wayland"},  // XWayland in a Wayland session
      {"", ":1", "wayland-0", "xcb;wayland"},       // set but empty is unset
      {nullptr, nullptr, "wayland-0", "wayland"},
      {nullptr, "", "wayland-1", "wayland"},
      {"wayland", ":0", "wayland-0", ""},  // the user's choice, as Qt reads it
      {"xcb", nullptr, "wayland-0", ""},
      {"offscreen", nullptr, nullptr, ""},
      {nullptr, nullptr, nullptr, ""},  // nothing to show a window on: Qt says so
      {nullptr, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Platform ? c.Platform : "(unset)") + " " + (c.Display ? c.Display : "(unset)") + " " +
                 (c.Wayland ? c.Wayland : "(unset)"));
    EXPECT_EQ(ChosenPlatform(c.Platform, c.Display, c.Wayland), c.Chosen);
  }
}
