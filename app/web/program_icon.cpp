// SPDX-License-Identifier: MIT
#include "program_icon.h"

// A page has no file system to look in: the window keeps the site's icon, the colour circle.
void ApplyProgramIcon(const std::string&) {}
