// SPDX-License-Identifier: MIT
// The Windows program, for as long as the toolkit layer has no Win32 backend: the program above
// gui/ cannot run without one, so this entry says so and ends with status 1. What the executable
// already is: static, importing only the system's DLLs, with the program's icon for Explorer and
// its manifest (common controls 6, per-monitor DPI awareness).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MessageBoxW(nullptr,
              L"This build of Zirkelton for Windows has no window yet: the Win32 backend of its "
              L"toolkit layer is still to be written. The Linux program is complete.",
              L"Zirkelton", MB_OK | MB_ICONINFORMATION);
  return 1;
}
