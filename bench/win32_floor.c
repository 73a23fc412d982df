// SPDX-License-Identifier: MIT
/* The Win32 floor of the benchmarks: one window of the program's size and style, with no child
 * windows, which paints the floors' picture (floor_scene.h). A press on the reference ring starts
 * a drag (the crosshair shows, the window captures the pointer), and each move turns the markers:
 * for every ring and every field, the rectangle that holds its old and its new place is composed
 * in memory and copied into the window, then the fields' texts are drawn with the system's font.
 *
 *   win32_floor.exe [--markers 2|5]
 *
 * bench/wine_drag.sh builds it with mingw-w64 and runs it under Wine beside the program.
 */
#include <stdlib.h>
#include <windows.h>

#include "floor_scene.h"

static int Dragging;

static void CopyComposed(HDC dc, struct Rect r) {
  r = Compose(r);
  if (r.Width == 0 || r.Height == 0) return;
  BITMAPINFO info = {0};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.Width;
  info.bmiHeader.biHeight = -r.Height; /* rows top to bottom */
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, r.X, r.Y, (DWORD)r.Width, (DWORD)r.Height, 0, 0, 0, (UINT)r.Height, Composed, &info,
                    DIB_RGB_COLORS);
}

static void DrawTexts(HDC dc) {
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkColor(dc, RGB(255, 255, 255));
  for (int i = 0; i < MarkerCount; ++i) {
    char text[8];
    const int length = HueText(i, text, sizeof text);
    TextOutA(dc, Fields[i].X + 3, Fields[i].Y + 2, text, length);
  }
}

static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      CopyComposed(dc, (struct Rect){0, 0, Side, Side});
      DrawTexts(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SETCURSOR:
      if (!Dragging) break;
      SetCursor(LoadCursor(NULL, IDC_CROSS));
      return TRUE;
    case WM_LBUTTONDOWN:
      if (!Inside(Rings[0], (short)LOWORD(lParam), (short)HIWORD(lParam))) return 0;
      Dragging = 1;
      SetCapture(window);
      SetCursor(LoadCursor(NULL, IDC_CROSS));
      return 0;
    case WM_LBUTTONUP:
      if (!Dragging) return 0;
      Dragging = 0;
      ReleaseCapture();
      SetCursor(LoadCursor(NULL, IDC_ARROW));
      return 0;
    case WM_MOUSEMOVE: {
      if (!Dragging) return 0;
      const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
      const int angle = (int)(atan2(y - 100, x - 100) * 57.29577951308232);
      if (angle == BaseAngle) return 0;
      struct Rect oldRings[MaxMarkers], oldFields[MaxMarkers];
      memcpy(oldRings, Rings, sizeof Rings);
      memcpy(oldFields, Fields, sizeof Fields);
      Place(angle);
      HDC dc = GetDC(window);
      for (int i = 0; i < MarkerCount; ++i) {
        CopyComposed(dc, United(oldRings[i], Rings[i]));
        CopyComposed(dc, United(oldFields[i], Fields[i]));
      }
      DrawTexts(dc);
      ReleaseDC(window, dc);
      return 0;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int main(int argc, char** argv) {
  ChooseMarkers(argc == 3 && strcmp(argv[1], "--markers") == 0 ? atoi(argv[2]) : 2);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  WNDCLASSW windowClass = {0};
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = GetModuleHandleW(NULL);
  windowClass.hCursor = LoadCursor(NULL, IDC_ARROW);
  windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"Win32Floor";
  RegisterClassW(&windowClass);
  RECT frame = {100, 100, 400, 300};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExW(0, L"Win32Floor", L"Floor", style, frame.left, frame.top, frame.right - frame.left,
                                frame.bottom - frame.top, NULL, NULL, windowClass.hInstance, NULL);
  ShowWindow(window, SW_SHOW);
  MSG message;
  while (GetMessageW(&message, NULL, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
