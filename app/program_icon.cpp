// SPDX-License-Identifier: MIT
#include "program_icon.h"

#include <filesystem>

#include "icon_extractor.h"
#include "toolkit.h"

void ApplyProgramIcon(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return;
  // The window created last is the active one: it became active when it was shown.
  Gadget* window = ActiveWindow();
  const auto icon = ExtractIcon(path);
  SetWindowIcon(window, icon.get());
}
