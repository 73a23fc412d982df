// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// Gives the active window the first icon of the file at path, relative to the current working
// directory, when the file system holds an entry of that name. What the extraction yields is set
// as it comes: anything but an icon leaves the window with the system's default icon.
void ApplyProgramIcon(const std::string& path);
