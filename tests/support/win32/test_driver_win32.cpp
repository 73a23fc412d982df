// SPDX-License-Identifier: MIT
// The test driver on the Win32 backend. Input goes in by SendInput, as the mouse and keyboard
// driver hand it to the system: the system moves the cursor, finds the window under it (or the
// one that holds the capture), sends WM_SETCURSOR and queues the messages, which the backend's own
// message loop then routes. Pictures are read from the window's device context. A light gadget
// (a ring) has no window: its panel's window paints it and takes its input.
#include "gadget.h"

#include <commctrl.h>

#include <cwchar>
#include <string>

#include "device_pixels.h"
#include "gadget_tree.h"
#include "panel_painting.h"
#include "test_driver.h"
#include "wide_text.h"

namespace {

HWND WindowHwnd() { return ActiveWindow()->Native.Hwnd; }

// The gadget of a native window of the program's window, or null.
Gadget* Find(Gadget* from, HWND hwnd) {
  if (from->Native.Hwnd == hwnd) return from;
  for (const auto& made : from->Children)
    if (Gadget* found = Find(made.get(), hwnd)) return found;
  return nullptr;
}

Gadget* GadgetOfHwnd(HWND hwnd) {
  Gadget* window = ActiveWindow();
  return window != nullptr && hwnd != nullptr ? Find(window, hwnd) : nullptr;
}

// A menu opened by a control (an edit field's context menu) runs a loop of its own, which would
// wait for input that this thread is to send: it is closed as soon as it waits.
LRESULT CALLBACK CloseMenus(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_ENTERIDLE && message->wParam == MSGF_MENU) EndMenu();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Send(INPUT* inputs, UINT count) {
  static const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, CloseMenus, nullptr, GetCurrentThreadId());
  (void)hook;
  SendInput(count, inputs, sizeof(INPUT));
  ProcessPendingEvents();
}

// The cursor to a point of the client area (in pixels: the device pixel where that pixel
// starts), by absolute coordinates in the system's 0..65535 range over the primary screen.
INPUT MoveInput(WindowPoint point) {
  const int dpi = ActiveWindow()->Native.Dpi;
  POINT screen{ToDevice(point.X, dpi), ToDevice(point.Y, dpi)};
  ClientToScreen(WindowHwnd(), &screen);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // The system maps n back to n * size / 65536, truncated: the middle of the pixel's range.
  input.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + 32768) / width);
  input.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + 32768) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

INPUT ButtonInput(int button, bool press) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  switch (button) {
    case RightButton: input.mi.dwFlags = press ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
    case MiddleButton: input.mi.dwFlags = press ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
    default: input.mi.dwFlags = press ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
  }
  return input;
}

void Button(WindowPoint point, int button, bool press) {
  INPUT inputs[] = {MoveInput(point), ButtonInput(button, press)};
  Send(inputs, 2);
}

WORD VirtualKey(Key key) {
  switch (key) {
    case Key::Tab: return VK_TAB;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Space: return VK_SPACE;
    case Key::A: return 'A';
    case Key::F: return 'F';
    case Key::Z: return 'Z';
    case Key::V: return 'V';
    case Key::Digit0: return '0';
    case Key::Digit5: return '5';
    case Key::Digit9: return '9';
    case Key::Backspace: return VK_BACK;
    case Key::Control: return VK_CONTROL;
    case Key::Shift: return VK_SHIFT;
  }
  return 0;
}

void SendKey(Key key, bool press) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VirtualKey(key);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
  const bool extended = key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
  input.ki.dwFlags = (press ? 0 : KEYEVENTF_KEYUP) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  Send(&input, 1);
}

HWND TooltipWindow() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM result) {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        if (_wcsicmp(name, TOOLTIPS_CLASSW) != 0) return TRUE;
        *reinterpret_cast<HWND*>(result) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Empty for a light gadget.
std::wstring ClassOf(const Gadget* gadget) {
  wchar_t name[64] = {};
  GetClassNameW(gadget->Native.Hwnd, name, 64);
  return name;
}

}  // namespace

// The screen's top-left corner lies well outside the window, whose client area starts at (100, 100).
void ParkPointer() {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

void PressAt(WindowPoint point, int button) { Button(point, button, true); }
void ReleaseAt(WindowPoint point, int button) { Button(point, button, false); }

void MoveTo(WindowPoint point) {
  INPUT input = MoveInput(point);
  Send(&input, 1);
}

// Wine's mouse tracking looks at the pointer from a timer, at the hover time (400 ms by default).
void AwaitLeave() {
  for (int waited = 0; waited < 100; ++waited) {
    TRACKMOUSEEVENT tracking{sizeof tracking, TME_QUERY, nullptr, 0};
    if (TrackMouseEvent(&tracking) == FALSE || (tracking.dwFlags & TME_LEAVE) == 0) break;
    Sleep(10);
    ProcessPendingEvents();
  }
  ProcessPendingEvents();
}

void ClickAt(WindowPoint point) {
  INPUT inputs[] = {MoveInput(point), ButtonInput(LeftButton, true), ButtonInput(LeftButton, false)};
  Send(inputs, 3);
}

void PressKey(Key key) { SendKey(key, true); }
void ReleaseKey(Key key) { SendKey(key, false); }

void TypeText(std::string_view text) {
  for (const wchar_t unit : Wide(text)) {
    INPUT strokes[2] = {};
    for (int i = 0; i < 2; ++i) {
      strokes[i].type = INPUT_KEYBOARD;
      strokes[i].ki.wScan = unit;
      strokes[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    Send(strokes, 2);
  }
}

void SetClipboardText(std::string_view text) {
  const std::wstring wide = Wide(text);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
  std::wmemcpy(copy, wide.c_str(), wide.size() + 1);
  GlobalUnlock(memory);
  if (OpenClipboard(nullptr) == FALSE) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

bool CloseBox() {
  HWND window = WindowHwnd();
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  ProcessPendingEvents();
  return IsWindow(window) == FALSE || IsWindowVisible(window) == FALSE;
}

bool Checked(const Gadget* button) {
  return button->Kind == GadgetKind::Button && SendMessageW(button->Native.Hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The cursor the program has set. Over another window that window's own shows, so the program's
// window is asked for the one it sets over its gadgets.
int Pointer() {
  HWND window = WindowHwnd();
  POINT at{};
  GetCursorPos(&at);
  HWND under = WindowFromPoint(at);
  if (under != window && IsChild(window, under) == FALSE)
    SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  const HCURSOR cursor = GetCursor();
  if (cursor == LoadCursor(nullptr, IDC_CROSS)) return CrosshairPointer;
  if (cursor == LoadCursor(nullptr, IDC_HAND)) return HandPointer;
  if (cursor == nullptr || cursor == LoadCursor(nullptr, IDC_ARROW) || cursor == LoadCursor(nullptr, IDC_IBEAM))
    return DefaultPointer;
  return -1;
}

std::string Tooltip(const Gadget* gadget) {
  HWND tooltips = TooltipWindow();
  if (tooltips == nullptr || IsLight(gadget)) return {};
  wchar_t text[256] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = GetParent(gadget->Native.Hwnd);
  tool.uId = reinterpret_cast<UINT_PTR>(gadget->Native.Hwnd);
  tool.lpszText = text;
  if (SendMessageW(tooltips, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool)) == FALSE) return {};
  return Narrow(text);
}

// The child windows as the system stacks them, topmost first, then the light gadgets that the
// panel's window paints beneath them, topmost first.
std::vector<Gadget*> Children(const Gadget* gadget) {
  std::vector<Gadget*> children;
  if (IsLight(gadget)) return children;  // it holds no gadgets
  for (HWND child = GetWindow(gadget->Native.Hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(GadgetOfHwnd(child));
  for (const auto& child : gadget->Children)
    if (IsLight(child.get())) children.push_back(child.get());
  return children;
}

std::string Kind(const Gadget* gadget) {
  if (IsLight(gadget)) return "panel";
  const std::wstring name = ClassOf(gadget);
  if (GetParent(gadget->Native.Hwnd) == nullptr) return "window";
  if (_wcsicmp(name.c_str(), WC_BUTTONW) == 0) return "button";
  if (_wcsicmp(name.c_str(), WC_STATICW) == 0) return "label";
  if (_wcsicmp(name.c_str(), WC_EDITW) == 0) return "field";
  return "panel";
}

bool ShowsTextAsIs(const Gadget* label) {
  return _wcsicmp(ClassOf(label).c_str(), WC_STATICW) == 0 &&
         (GetWindowLongPtrW(label->Native.Hwnd, GWL_STYLE) & SS_NOPREFIX) != 0;
}

const Gadget* Focused() { return GadgetOfHwnd(GetFocus()); }

bool PopupOpen() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetCurrentThreadId(), &info) != FALSE &&
         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0;
}

WindowFrame Frame(const Gadget* window) {
  const LONG_PTR style = GetWindowLongPtrW(window->Native.Hwnd, GWL_STYLE);
  WindowFrame frame;
  frame.TitleBar = (style & WS_CAPTION) == WS_CAPTION;
  frame.WindowMenu = (style & WS_SYSMENU) != 0;
  frame.CloseBox = (style & WS_SYSMENU) != 0 && (GetClassLongPtrW(window->Native.Hwnd, GCL_STYLE) & CS_NOCLOSE) == 0;
  frame.MinimiseBox = (style & WS_MINIMIZEBOX) != 0;
  frame.MaximiseBox = (style & WS_MAXIMIZEBOX) != 0;
  frame.FixedSize = (style & WS_THICKFRAME) == 0;
  frame.Visible = IsWindowVisible(window->Native.Hwnd) != FALSE;
  return frame;
}

bool WindowExposed() {
  ProcessPendingEvents();
  return IsWindowVisible(WindowHwnd()) != FALSE;
}

bool UnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::uint32_t ButtonFaceColour() { return ButtonFace(); }

// The client area as the window's device context holds it: the pixels the system has for the
// window and hands on to the display.
WindowImage Screen() {
  HWND window = WindowHwnd();
  RECT client{};
  GetClientRect(window, &client);
  WindowImage picture;
  picture.Width = client.right;
  picture.Height = client.bottom;
  if (picture.Width <= 0 || picture.Height <= 0) return {};
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.Width;
  info.bmiHeader.biHeight = -picture.Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC source = GetDC(window);
  HDC copy = CreateCompatibleDC(source);
  HBITMAP bitmap = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(copy, bitmap);
  BitBlt(copy, 0, 0, picture.Width, picture.Height, source, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  picture.Pixels.assign(pixels, pixels + static_cast<std::size_t>(picture.Width * picture.Height));
  for (std::uint32_t& pixel : picture.Pixels) pixel |= 0xFF000000u;
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(window, source);
  return picture;
}

void RepaintEverything() {
  RedrawWindow(WindowHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Painted afresh in place, then read: the system keeps no second picture of a window.
WindowImage Picture() {
  RepaintEverything();
  return Screen();
}
