// SPDX-License-Identifier: MIT
// The program icon on Windows: the platform reads the file's icon resources itself.
#include <windows.h>
#include <shellapi.h>

#include <fstream>

#include "program_icon.h"

namespace {

// An executable starts with "MZ".
bool LooksLikeExecutable(const std::string& path) {
  char magic[2] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(magic, 2) && magic[0] == 'M' && magic[1] == 'Z';
}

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
  // An executable whose headers promise more than the file holds makes Wine's ExtractIconA read
  // past its mapping and fault. The system's loader checks the image first: what it cannot map as
  // an image is given to ExtractIconA only if it is no executable at all (an .ico file).
  HICON icon = nullptr;
  if (HMODULE image = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE)) {
    FreeLibrary(image);
    icon = ExtractIconA(GetModuleHandleA(nullptr), path.c_str(), 0);
  } else if (!LooksLikeExecutable(path)) {
    icon = ExtractIconA(GetModuleHandleA(nullptr), path.c_str(), 0);
  }
  // Null when the file has no icon, 1 when it is no executable, icon or library: both leave the
  // system's default icon.
  if (reinterpret_cast<UINT_PTR>(icon) <= 1) icon = nullptr;
  // 64-bit headers have no GCL_HICON: the class icon is a pointer-sized field there.
  SetClassLongPtrA(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}
