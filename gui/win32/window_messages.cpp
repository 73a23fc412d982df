// SPDX-License-Identifier: MIT
#include "window_messages.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "accessibility.h"
#include "device_pixels.h"
#include "dialog_keyboard.h"
#include "gadget_tree.h"
#include "panel_painting.h"
#include "platform_input.h"
#include "pointer_router.h"
#include "resting_fields.h"
#include "toolkit_state.h"
#include "wide_text.h"
#include "window_font.h"

namespace {

std::string TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

// Controls tell their parent panel or window; the action is the control's gadget's.
void ControlNotified(WPARAM wParam, LPARAM lParam) {
  Gadget* control = GadgetOf(reinterpret_cast<HWND>(lParam));
  if (control == nullptr) return;
  const WORD code = HIWORD(wParam);
  if (control->Kind == GadgetKind::Button && code == BN_CLICKED) KeepTabStopOnSelected(control->Parent);
  if (TheToolkitState()->Quiet) return;
  if (control->Kind == GadgetKind::Button && code == BN_CLICKED) ButtonChosen(control);
  if (control->Kind == GadgetKind::TextField && code == EN_CHANGE) FieldEdited(control, TextOf(control->Native.Hwnd));
}

// Labels and radio buttons are drawn over their parent's picture: themed buttons ask for it by
// WM_PRINTCLIENT, and plain text is drawn without a background of its own.
// Elsewhere they stand on the button face, and fill their background with it.
LRESULT ControlColours(HDC dc, HWND control) {
  Gadget* gadget = GadgetOf(control);
  if (gadget == nullptr || !StandsOnImage(gadget)) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  // Dark text on the light wheel, whatever the desktop's colours.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

// The window has come onto a screen of another dots an inch: every gadget keeps its shape in
// pixels, and the font is the system's message font for that screen, fitted again to the same
// texts. The frame goes where the system suggests, with its client area on a whole pixel.
void ChangeDpi(Gadget* window, int dpi, const RECT& suggested) {
  dpi = std::max(StandardDpi, dpi);
  if (dpi == window->Native.Dpi) return;
  window->Native.Dpi = dpi;
  const RECT frame = Frame(0, 0, 0, 0, dpi);
  window->Shape.X = ToPixels(suggested.left - frame.left, dpi);
  window->Shape.Y = ToPixels(suggested.top - frame.top, dpi);
  PlaceWindow(window);
  // Parents before their children.
  for (const auto& child : window->Children)
    ForEachGadget(child.get(), [](const Gadget* gadget) {
      if (IsLight(gadget)) return;  // painted by its panel, below
      const RECT device = ControlPlace(gadget);
      MoveWindow(gadget->Native.Hwnd, device.left, device.top, device.right - device.left, device.bottom - device.top,
                 FALSE);
    });
  if (window == ActiveWindow()) RefitFonts(dpi);
  RedrawWindow(window->Native.Hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT CALLBACK SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool panel) {
  ToolkitState* state = TheToolkitState();
  switch (message) {
    case WM_COMMAND: ControlNotified(wParam, lParam); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      // Set here, in every window the pointer can be over, so that a shape set on the wheel
      // also covers the controls over it; the controls ask their parents first.
      if (state != nullptr && state->Override != nullptr) {
        SetCursor(state->Override);
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      if (panel) return 1;  // the panel paints every pixel itself
      break;
    case WM_PRINTCLIENT:
      if (panel) {
        if (Gadget* gadget = GadgetOf(hwnd)) {
          RECT client{};
          GetClientRect(hwnd, &client);
          PaintPanel(gadget, reinterpret_cast<HDC>(wParam), client);
        }
        return 0;
      }
      break;
    case WM_PAINT:
      if (panel) {
        if (Gadget* gadget = GadgetOf(hwnd)) {
          PaintInvalidParts(gadget, hwnd);
          return 0;
        }
      }
      break;
    case WM_GETOBJECT:
      if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_QUERYCLASSNAMEIDX)) ReadersListen();
      // The window is a frame, and a panel that takes no mouse input a group of the gadgets in it.
      if (const Gadget* gadget = GadgetOf(hwnd)) {
        const AccessibleRole role = gadget->Kind == GadgetKind::Window ? AccessibleRole::Window
                                    : !gadget->ReportsMouse            ? AccessibleRole::Grouping
                                                                       : AccessibleRole::System;
        LRESULT answer = 0;
        if (AnswerAccessibleObject(hwnd, wParam, lParam, role, answer)) return answer;
      }
      break;
    case WM_NCDESTROY:
      ForgetAccessibleTexts(hwnd);
      if (state != nullptr) state->Gadgets.erase(hwnd);
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (Gadget* window = GadgetOf(hwnd)) CloseAsked(window);
    return 0;
  }
  if (message == WM_ACTIVATE) {
    if (Gadget* window = GadgetOf(hwnd); window != nullptr && KeepFocusOverActivation(window, wParam)) return 0;
  }
  if (message == WM_DPICHANGED) {
    if (Gadget* window = GadgetOf(hwnd)) ChangeDpi(window, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  return SharedProc(hwnd, message, wParam, lParam, false);
}

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SharedProc(hwnd, message, wParam, lParam, true);
}

}  // namespace

void RegisterWindowClasses() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = WindowClass;
  RegisterClassExW(&windowClass);
  windowClass.lpfnWndProc = PanelProc;
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = PanelClass;
  RegisterClassExW(&windowClass);
}

// Every message of the thread passes here: the pointer's are routed first. The keyboard moves
// between the controls as in a dialog: Tab and Shift+Tab from control to control, the arrow keys
// round a group of radio buttons (dialog_keyboard.h). The dialog manager translates and dispatches
// what it takes.
void Dispatch(MSG& msg) {
  Gadget* window = ActiveWindow();
  if (window != nullptr) FieldsSeePointer(msg, window);
  if (window != nullptr && RoutePointer(msg, window)) return;
  if (window != nullptr && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    NoteKeyboardUse(msg, window);
    if (MoveRoundGroup(msg, GadgetOf(GetFocus())) || IsDialogMessageW(window->Native.Hwnd, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}
