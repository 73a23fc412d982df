// SPDX-License-Identifier: MIT
// The program icon on Windows: the platform reads the file's icon resources itself.
#include <windows.h>
#include <shellapi.h>

#include "program_icon.h"

void ApplyProgramIcon(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  HWND window = GetActiveWindow();
  if (window == nullptr) return;
  // Null when the file has no icon, 1 when it is no executable, icon or library: both leave the
  // system's default icon.
  HICON icon = ExtractIconA(GetModuleHandleA(nullptr), path.c_str(), 0);
  if (reinterpret_cast<UINT_PTR>(icon) <= 1) icon = nullptr;
  // 64-bit headers have no GCL_HICON: the class icon is a pointer-sized field there.
  SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}
