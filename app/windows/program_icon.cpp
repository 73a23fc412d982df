// SPDX-License-Identifier: MIT
// The program icon on Windows: the platform reads the file's icon resources itself, once our own
// reader has found them sound.
#include <windows.h>

#include <shellapi.h>

#include "byte_source.h"
#include "icon_file_check.h"
#include "program_icon.h"

namespace {

// The file in the working folder by its full path: the loader and ExtractIconA look for a relative
// name in the program's own folder first. Empty where the path cannot be made.
std::string InWorkingFolder(const std::string& path) {
  const DWORD length = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return {};
  std::string full(length, '\0');
  const DWORD written = GetFullPathNameA(path.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return {};
  full.resize(written);
  return full;
}

}  // namespace

void ApplyProgramIcon(const std::string& relative) {
  const std::string path = InWorkingFolder(relative);
  if (path.empty()) return;
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  HWND window = GetActiveWindow();
  if (window == nullptr) return;
  // ExtractIconA takes the file's icon structures as they come, and Wine's reads wherever their
  // counts and offsets point, past the end of its mapping too. Only a file whose structures our
  // own reader finds sound goes to it, and the file stays open, shared for reading only, until
  // ExtractIconA is done: nobody can change it in between.
  HICON icon = nullptr;
  if (const auto file = OpenRegularFile(path); file != nullptr && IconFileIsSound(*file))
    icon = ExtractIconA(GetModuleHandleA(nullptr), path.c_str(), 0);
  // Null when the file has no icon, 1 when it is no executable, icon or library: both leave the
  // system's default icon.
  if (reinterpret_cast<UINT_PTR>(icon) <= 1) icon = nullptr;
  // 64-bit headers have no GCL_HICON: the class icon is a pointer-sized field there.
  SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}
