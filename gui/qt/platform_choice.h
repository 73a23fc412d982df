// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The toolkit's platform when the user has not chosen one (QT_QPA_PLATFORM unset or empty): X11
// wherever a display is named (DISPLAY), XWayland included, since only there can the program
// place its window and set the pointer over everything; Wayland as the fallback there, and where
// only a Wayland display is named (WAYLAND_DISPLAY). Empty when the toolkit's own default is to
// stand: the user's choice, or no display named at all. Arguments are the variables' values, or
// null when unset.
std::string ChosenPlatform(const char* userPlatform, const char* display, const char* waylandDisplay);
