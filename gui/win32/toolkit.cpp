// SPDX-License-Identifier: MIT
// The backend on the Win32 API, for Windows. Windows, panels and controls are native windows;
// panels paint their own pictures (panel_painting.cpp); the pointer is routed from the message
// loop, before a message reaches any window (pointer_router.cpp). What it does for each
// operation of toolkit.h:
//
//   StartToolkit           the common controls (version 6 and per-monitor DPI awareness come from
//                          the manifest) and the two window classes
//   event queue            gui/event_queue (shared); WaitEvent is WaitMessage and then every
//                          pending message; the dialog manager's keyboard walk (dialog_keyboard)
//   CreateMainWindow       a top-level window of the program's class, client area as given
//   CreatePanel            a child window of the panel class; WM_PAINT composes its picture in
//                          device pixels (panel_painting.cpp), finer pictures on finer screens
//   CreateLabel/Button     the system's STATIC and BUTTON (auto radio button, a group per parent)
//   CreateTextField        the system's EDIT
//   pointer routing        gui/pointer_routing (shared) fed from the message loop, with the hit
//                          test on the gadget records (pointer_router.cpp)
//   SetPointer             the shape in force is set in every window's WM_SETCURSOR
//   stacking               each child placed below the earlier ones, so the first made lies on top
//   accessibility          WM_GETOBJECT answered with the system's object and the program's texts
//                          (accessibility.cpp)
//   for tests              gui/testing/win32_testing.cpp: read-back from the native windows,
//                          back in pixels
//
// The program's geometry is in pixels; the native windows are in the device pixels of the
// window's screen, dpi / 96 of them a pixel (per-monitor aware). Shapes are scaled on the way in
// and read back on the way out by the rules of device_pixels.h; pointer positions are floored
// to pixels before routing.
#include "gadget.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "accessibility.h"
#include "device_pixels.h"
#include "dialog_keyboard.h"
#include "event_queue.h"
#include "finer_pictures.h"
#include "gadget_registry.h"
#include "panel_painting.h"
#include "pixmap.h"
#include "pointer_router.h"
#include "pointer_routing.h"
#include "text_fit.h"
#include "toolkit.h"
#include "toolkit_internals.h"
#include "wide_text.h"

namespace {

constexpr wchar_t WindowClass[] = L"ZirkeltonWindow";
constexpr wchar_t PanelClass[] = L"ZirkeltonPanel";

// A text that the window's font was made to fit, kept so that the font can be fitted again for
// another screen.
struct Fitting {
  std::wstring Text;
  GadgetKind Kind;
  int Width;  // the gadget's, in pixels
};

struct ToolkitState {
  GadgetRegistry<HWND, Gadget> Gadgets;
  EventQueue Events;
  Gadget* LastWindow = nullptr;
  std::unique_ptr<PointerRouting> Routing;
  FinerPictures Finer;
  HWND Tooltips = nullptr;
  HFONT Font = nullptr;           // the last window's, shared by all its gadgets
  std::vector<Fitting> Fittings;  // what that font was fitted to, in order
  HCURSOR Override = nullptr;     // the shape in force over every gadget, or none
  HICON WindowIcon = nullptr;     // made from a pixmap, owned here
  bool Quiet = false;             // the program itself changes a control: no action
};

std::unique_ptr<ToolkitState> State;

Gadget* GadgetOf(HWND hwnd) { return State != nullptr ? State->Gadgets.Find(hwnd) : nullptr; }

void Post(const Event& event) { State->Events.Post(event); }

// ---- Pixels and device pixels ------------------------------------------------------------------

constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The dots an inch of the screen a native window is on; never below 96.
int ScreenDpi(HWND hwnd) { return std::max(StandardDpi, static_cast<int>(GetDpiForWindow(hwnd))); }

// The native shape, in device pixels of the parent's client area, of a gadget at `x`, `y`, `width`
// by `height` pixels in it. Each edge is scaled from its place in the window, so that the edges
// of gadgets in different parents line up as their pixels do.
RECT DeviceShape(const Gadget* parent, int x, int y, int width, int height) {
  const int dpi = DpiOf(parent);
  const POINT origin = Origin(parent);
  const int left = ToDevice(origin.x, dpi), top = ToDevice(origin.y, dpi);
  return {ToDevice(origin.x + x, dpi) - left, ToDevice(origin.y + y, dpi) - top,
          ToDevice(origin.x + x + width, dpi) - left, ToDevice(origin.y + y + height, dpi) - top};
}

// The frame, in device pixels of the screen, of a window whose client area lies at `x`, `y`,
// `width` by `height` pixels on a screen of `dpi` dots an inch.
RECT Frame(int x, int y, int width, int height, int dpi) {
  RECT frame{ToDevice(x, dpi), ToDevice(y, dpi), ToDevice(x + width, dpi), ToDevice(y + height, dpi)};
  AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, 0, static_cast<UINT>(dpi));
  return frame;
}

// Places a window's frame so that its client area lies at `x`, `y`, `width` by `height` pixels
// on the screen of its dots an inch.
void PlaceWindow(const Gadget* window, int x, int y, int width, int height) {
  const RECT frame = Frame(x, y, width, height, window->Dpi);
  MoveWindow(window->Hwnd, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

// The system's message font for a screen of `dpi` dots an inch.
HFONT MessageFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi));
  return CreateFontIndirectW(&metrics.lfMessageFont);
}

// ---- Messages ----------------------------------------------------------------------------------

// Tab goes to the selected button of a group, as it does on every Windows dialog: the dialog
// manager gives the focus to the group's tab stop, and a radio button that gets the focus from
// the keyboard selects itself, which would be an action the user did not ask for.
void KeepTabStopOnSelected(const Gadget* group) {
  for (const Gadget* child : group->Children) {
    if (child->Kind != GadgetKind::Button) continue;
    const LONG_PTR style = GetWindowLongPtrW(child->Hwnd, GWL_STYLE);
    const bool selected = SendMessageW(child->Hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const LONG_PTR wanted = selected ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(child->Hwnd, GWL_STYLE, wanted);
  }
}

// Controls tell their parent panel or window; the action is the control's gadget's.
void ControlNotified(WPARAM wParam, LPARAM lParam) {
  Gadget* control = GadgetOf(reinterpret_cast<HWND>(lParam));
  if (control == nullptr) return;
  const WORD code = HIWORD(wParam);
  if (control->Kind == GadgetKind::Button && code == BN_CLICKED) KeepTabStopOnSelected(control->Parent);
  if (State->Quiet) return;
  if ((control->Kind == GadgetKind::Button && code == BN_CLICKED) ||
      (control->Kind == GadgetKind::TextField && code == EN_CHANGE))
    Post({GadgetAction, control, 0, 0, 0});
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

LRESULT CALLBACK SharedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool panel) {
  switch (message) {
    case WM_COMMAND: ControlNotified(wParam, lParam); return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return ControlColours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
      // Set here, in every window the pointer can be over, so that a shape set on the wheel
      // also covers the controls over it; the controls ask their parents first.
      if (State != nullptr && State->Override != nullptr) {
        SetCursor(State->Override);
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
          PaintPanel(gadget, reinterpret_cast<HDC>(wParam), client, State->Finer);
        }
        return 0;
      }
      break;
    case WM_PAINT:
      if (panel) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (Gadget* gadget = GadgetOf(hwnd)) PaintPanel(gadget, dc, paint.rcPaint, State->Finer);
        EndPaint(hwnd, &paint);
        return 0;
      }
      break;
    case WM_GETOBJECT:
      // The window is a frame, and a panel that takes no mouse input a group of the gadgets in it.
      if (const Gadget* gadget = GadgetOf(hwnd)) {
        const AccessibleRole role = gadget->Kind == GadgetKind::Window ? AccessibleRole::Window
                                    : !gadget->Reports                 ? AccessibleRole::Grouping
                                                                       : AccessibleRole::System;
        LRESULT answer = 0;
        if (AnswerAccessibleObject(hwnd, wParam, lParam, role, answer)) return answer;
      }
      break;
    case WM_NCDESTROY:
      ForgetAccessibleTexts(hwnd);
      if (State != nullptr) State->Gadgets.Forget(hwnd);
      break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void ChangeDpi(Gadget* window, int dpi, const RECT& suggested);

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    if (Gadget* window = GadgetOf(hwnd)) Post({WindowClose, window, 0, 0, 0});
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

// Every message of the thread passes here: the pointer's are routed first. The keyboard moves
// between the controls as in a dialog: Tab and Shift+Tab from control to control, the arrow keys
// round a group of radio buttons (dialog_keyboard.h). The dialog manager translates and dispatches
// what it takes.
void Dispatch(MSG& msg) {
  if (State->Routing != nullptr && State->LastWindow != nullptr &&
      RoutePointer(msg, State->LastWindow, *State->Routing, State->Events))
    return;
  if (State->LastWindow != nullptr && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
    NoteKeyboardUse(msg, State->LastWindow);
    if (MoveRoundGroup(msg, GadgetOf(GetFocus())) || IsDialogMessageW(State->LastWindow->Hwnd, &msg)) return;
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

// ---- Gadgets -----------------------------------------------------------------------------------

Gadget* Adopt(HWND hwnd, GadgetKind kind, Gadget* parent) {
  auto made = std::make_unique<Gadget>();
  made->Hwnd = hwnd;
  made->Kind = kind;
  made->Parent = parent;
  Gadget* gadget = State->Gadgets.Add(hwnd, std::move(made));
  if (State->Font != nullptr) SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(State->Font), FALSE);
  if (parent == nullptr) {
    StartKeyboardCues(gadget);
  } else {
    parent->Children.push_back(gadget);
    FollowKeyboardCues(gadget);
  }
  return gadget;
}

// A child gadget: placed in its parent below every earlier sibling, and shown.
Gadget* MakeChild(const wchar_t* windowClass, std::string_view text, DWORD style, GadgetKind kind, int x, int y,
                  int width, int height, Gadget* parent) {
  const RECT shape = DeviceShape(parent, x, y, width, height);
  // Panels hold controls that the keyboard reaches: the dialog manager looks inside them.
  const DWORD extended = kind == GadgetKind::Panel ? WS_EX_CONTROLPARENT : 0;
  HWND hwnd = CreateWindowExW(
      extended, windowClass, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, shape.left, shape.top,
      shape.right - shape.left, shape.bottom - shape.top, parent->Hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return Adopt(hwnd, kind, parent);
}

// The room a control of `width` pixels gives its text, in device pixels of a screen of `dpi` dots
// an inch, wherever it stands on it.
int TextRoom(GadgetKind kind, int width, int dpi) {
  const int device = FewestDevicePixels(width, dpi);
  const auto metric = [dpi](int index) { return GetSystemMetricsForDpi(index, static_cast<UINT>(dpi)); };
  if (kind == GadgetKind::Button) return device - metric(SM_CXMENUCHECK) - metric(SM_CXEDGE);
  if (kind == GadgetKind::TextField) return device - 2 * metric(SM_CXEDGE) - ToDevice(4, dpi);
  return device;
}

void UseFont(HFONT font) {
  HFONT previous = State->Font;
  State->Font = font;
  // Every gadget of the window shares the font.
  std::vector<Gadget*> pending;
  if (State->LastWindow != nullptr) pending = State->LastWindow->Children;
  while (!pending.empty()) {
    Gadget* gadget = pending.back();
    pending.pop_back();
    SendMessageW(gadget->Hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    pending.insert(pending.end(), gadget->Children.begin(), gadget->Children.end());
  }
  if (previous != nullptr && previous != font) DeleteObject(previous);
}

// Fits the font in device pixels against the room in device pixels: the text is drawn at the
// screen's own size, whose widths do not follow the pixel sizes in proportion, so only the size it
// is drawn at tells whether it shows whole. A step of one device pixel also keeps the font as large
// as the room allows.
void FitFont(const Fitting& fitting, int dpi) {
  LOGFONTW font{};
  GetObjectW(State->Font, sizeof font, &font);
  HDC dc = GetDC(nullptr);
  const int start = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  const int pixels = FittingPixelSize(
      start, TextRoom(fitting.Kind, fitting.Width, dpi),
      [&](int size) {
        font.lfHeight = -size;
        HFONT trial = CreateFontIndirectW(&font);
        HGDIOBJ old = SelectObject(dc, trial);
        SIZE extent{};
        GetTextExtentPoint32W(dc, fitting.Text.c_str(), static_cast<int>(fitting.Text.size()), &extent);
        SelectObject(dc, old);
        DeleteObject(trial);
        return static_cast<int>(extent.cx);
      },
      ToDevice(SmallestReadPixels, dpi));
  ReleaseDC(nullptr, dc);
  if (pixels != start) {
    font.lfHeight = -pixels;
    UseFont(CreateFontIndirectW(&font));
  }
}

void FitRoom(const Gadget* gadget, const std::wstring& text, int width) {
  State->Fittings.push_back({text, gadget->Kind, width});
  FitFont(State->Fittings.back(), DpiOf(gadget));
}

void FitOwnText(const Gadget* gadget, std::string_view text, int x, int width) {
  if (TextSetsABound(x, width, ShapeInPixels(gadget->Parent).Width)) FitRoom(gadget, Wide(text), width);
}

// The window has come onto a screen of another dots an inch: every gadget keeps its shape in
// pixels, and the font is the system's message font for that screen, fitted again to the same
// texts. The frame goes where the system suggests, with its client area on a whole pixel.
void ChangeDpi(Gadget* window, int dpi, const RECT& suggested) {
  dpi = std::max(StandardDpi, dpi);
  if (dpi == window->Dpi) return;
  // The shapes at the old dots an inch, parents before their children.
  std::vector<std::pair<Gadget*, GadgetRect>> shapes;
  for (Gadget* child : window->Children) shapes.emplace_back(child, ShapeInPixels(child));
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (Gadget* child : shapes[i].first->Children) shapes.emplace_back(child, ShapeInPixels(child));
  const GadgetRect client = ShapeInPixels(window);
  window->Dpi = dpi;
  const RECT frame = Frame(0, 0, 0, 0, dpi);
  PlaceWindow(window, ToPixels(suggested.left - frame.left, dpi), ToPixels(suggested.top - frame.top, dpi),
              client.Width, client.Height);
  for (const auto& [gadget, shape] : shapes) {
    const RECT device = DeviceShape(gadget->Parent, shape.X, shape.Y, shape.Width, shape.Height);
    MoveWindow(gadget->Hwnd, device.left, device.top, device.right - device.left, device.bottom - device.top, FALSE);
  }
  if (window == State->LastWindow) {
    UseFont(MessageFont(dpi));
    for (const Fitting& fitting : State->Fittings) FitFont(fitting, dpi);
  }
  RedrawWindow(window->Hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

GadgetRect ShapeInPixels(const Gadget* gadget) {
  // Each edge back to the pixel it stands at: on the screen for a window, else in the window's
  // client area, and then relative to the parent's.
  RECT shape{};
  POINT origin{0, 0};
  if (gadget->Kind == GadgetKind::Window) {
    GetClientRect(gadget->Hwnd, &shape);
    MapWindowPoints(gadget->Hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&shape), 2);
  } else {
    GetWindowRect(gadget->Hwnd, &shape);
    MapWindowPoints(HWND_DESKTOP, WindowOf(gadget)->Hwnd, reinterpret_cast<POINT*>(&shape), 2);
    origin = Origin(gadget->Parent);
  }
  const int dpi = DpiOf(gadget);
  const int left = ToPixels(shape.left, dpi), top = ToPixels(shape.top, dpi);
  return {left - origin.x, top - origin.y, ToPixels(shape.right, dpi) - left, ToPixels(shape.bottom, dpi) - top};
}

POINT Origin(const Gadget* gadget) {
  POINT origin{0, 0};
  if (gadget->Kind == GadgetKind::Window) return origin;
  MapWindowPoints(gadget->Hwnd, WindowOf(gadget)->Hwnd, &origin, 1);
  const int dpi = DpiOf(gadget);
  return {ToPixels(origin.x, dpi), ToPixels(origin.y, dpi)};
}

void DispatchPending() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Dispatch(msg);
}

EventQueue& TheEventQueue() { return State->Events; }

void StartToolkit() {
  if (State != nullptr) return;
  State = std::make_unique<ToolkitState>();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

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

void SetEventHandler(EventHandler handler) { State->Events.SetHandler(std::move(handler)); }

void WaitEvent() {
  WaitMessage();
  DispatchPending();
}

Gadget* CreateMainWindow(std::string_view title, int x, int y, int width, int height, Gadget*, int) {
  // Title bar, window menu and close box; no minimise or maximise box; a fixed size. The
  // geometry is that of the client area, the frame lies outside it. The window is made hidden at
  // the place the system's dots an inch give; where its screen has others, it is placed again.
  const int guess = std::max(StandardDpi, static_cast<int>(GetDpiForSystem()));
  const RECT frame = Frame(x, y, width, height, guess);
  HWND hwnd =
      CreateWindowExW(0, WindowClass, Wide(title).c_str(), WindowStyle, frame.left, frame.top, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  const int dpi = ScreenDpi(hwnd);
  // The window's own font: its gadgets fit it to their texts afresh.
  if (State->Font != nullptr) DeleteObject(State->Font);
  State->Font = MessageFont(dpi);
  State->Fittings.clear();
  Gadget* window = Adopt(hwnd, GadgetKind::Window, nullptr);
  window->Dpi = dpi;
  if (dpi != guess) PlaceWindow(window, x, y, width, height);
  State->Tooltips =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
  State->Routing = std::make_unique<PointerRouting>([](const Gadget* panel) {
    const POINT origin = Origin(panel);
    return PointerPoint{origin.x, origin.y};
  });
  State->LastWindow = window;
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  return window;
}

Gadget* ActiveWindow() { return State->LastWindow; }

void DestroyMainWindow(Gadget* window) {
  State->Finer.Forget();
  if (State->LastWindow == window) {
    State->LastWindow = nullptr;
    State->Routing = nullptr;
    State->Tooltips = nullptr;
  }
  ::DestroyWindow(window->Hwnd);
}

Gadget* CreatePanel(int x, int y, int width, int height, Gadget* parent, int style, std::string_view) {
  Gadget* panel = MakeChild(PanelClass, "", 0, GadgetKind::Panel, x, y, width, height, parent);
  panel->Reports = (style & StyleReportsMouse) != 0;
  return panel;
}

Gadget* CreateLabel(std::string_view text, int x, int y, int width, int height, Gadget* parent, int) {
  Gadget* label = MakeChild(WC_STATICW, text, SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, GadgetKind::Label, x, y, width,
                            height, parent);
  FitOwnText(label, text, x, width);
  return label;
}

Gadget* CreateButton(std::string_view text, int x, int y, int width, int height, Gadget* parent, int) {
  // One group per parent: the parent's first button starts it.
  const bool first = std::none_of(parent->Children.begin(), parent->Children.end(),
                                  [](const Gadget* child) { return child->Kind == GadgetKind::Button; });
  Gadget* button = MakeChild(WC_BUTTONW, text, BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0),
                             GadgetKind::Button, x, y, width, height, parent);
  FitOwnText(button, text, x, width);
  return button;
}

Gadget* CreateTextField(int x, int y, int width, int height, Gadget* parent, int) {
  return MakeChild(WC_EDITW, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, GadgetKind::TextField, x, y, width, height,
                   parent);
}

void SelectButton(Gadget* button, int state) {
  if (button->Kind != GadgetKind::Button) return;
  State->Quiet = true;
  if (state != 0)
    for (Gadget* sibling : button->Parent->Children)
      if (sibling != button && sibling->Kind == GadgetKind::Button)
        SendMessageW(sibling->Hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
  SendMessageW(button->Hwnd, BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
  KeepTabStopOnSelected(button->Parent);
  State->Quiet = false;
}

void FitText(Gadget* gadget, std::string_view text, int width) { FitRoom(gadget, Wide(text), width); }

void SetTooltip(Gadget* gadget, std::string_view text) {
  if (State->Tooltips == nullptr) return;
  std::wstring wide = Wide(text);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(gadget->Hwnd);
  tool.uId = reinterpret_cast<UINT_PTR>(gadget->Hwnd);
  tool.lpszText = wide.data();
  SendMessageW(State->Tooltips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(State->Tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void SetPanelImage(Gadget* panel, const Pixmap* image, int) {
  if (panel->Kind != GadgetKind::Panel) return;
  const bool shown = image != nullptr && image->Width > 0 && image->Height > 0;
  panel->Display = shown ? PremultipliedPicture(*image) : DevicePicture{};
  panel->Scaled = {};
  panel->Image = image;
  ++panel->ImagesSet;
  // The panel and every gadget inside it, at once.
  RedrawWindow(panel->Hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void SetFinerPicture(const Pixmap* image, PictureLoader load, int scale) {
  State->Finer.Pair(image, std::move(load), scale);
}

void SetWindowIcon(Gadget* window, const Pixmap* icon) {
  HICON made = nullptr;
  if (icon != nullptr) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = icon->Width;
    header.bV5Height = -icon->Height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC dc = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, dc);
    if (colour != nullptr) {
      // Rows top-down, one after the other.
      auto* to = static_cast<std::uint32_t*>(bits);
      for (int y = 0; y < icon->Height; ++y)
        for (int x = 0; x < icon->Width; ++x) *to++ = icon->ReadPixel(x, y);
      HBITMAP mask = CreateBitmap(icon->Width, icon->Height, 1, 1, nullptr);
      ICONINFO info{TRUE, 0, 0, mask, colour};
      made = CreateIconIndirect(&info);
      DeleteObject(mask);
      DeleteObject(colour);
    }
  }
  SendMessageW(window->Hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
  SendMessageW(window->Hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
  if (State->WindowIcon != nullptr) DestroyIcon(State->WindowIcon);
  State->WindowIcon = made;
}

void ShowGadget(Gadget* gadget) { ShowWindow(gadget->Hwnd, SW_SHOWNA); }

void HideGadget(Gadget* gadget) {
  ShowWindow(gadget->Hwnd, SW_HIDE);
  if (State->Routing != nullptr) State->Routing->GadgetGone(gadget);
}

void EnableGadget(Gadget* gadget) { EnableWindow(gadget->Hwnd, TRUE); }

void DisableGadget(Gadget* gadget) {
  EnableWindow(gadget->Hwnd, FALSE);
  if (State->Routing != nullptr) State->Routing->GadgetGone(gadget);
}

void SetGadgetShape(Gadget* gadget, int x, int y, int width, int height) {
  if (gadget->Kind == GadgetKind::Window) {
    PlaceWindow(gadget, x, y, width, height);
    return;
  }
  const RECT shape = DeviceShape(gadget->Parent, x, y, width, height);
  MoveWindow(gadget->Hwnd, shape.left, shape.top, shape.right - shape.left, shape.bottom - shape.top, TRUE);
}

void RepaintGadget(Gadget* gadget) {
  RedrawWindow(gadget->Hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void SetGadgetText(Gadget* gadget, std::string_view text) {
  State->Quiet = true;
  SetWindowTextW(gadget->Hwnd, Wide(text).c_str());
  State->Quiet = false;
  // A label over a panel's picture has no background of its own: its old text goes only when
  // the picture beneath is painted again.
  if (gadget->Kind == GadgetKind::Label && gadget->Parent != nullptr) {
    RECT shape{};
    GetWindowRect(gadget->Hwnd, &shape);
    MapWindowPoints(HWND_DESKTOP, gadget->Parent->Hwnd, reinterpret_cast<POINT*>(&shape), 2);
    RedrawWindow(gadget->Parent->Hwnd, &shape, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

// Controls without a name of the program's keep their texts as their names.
void SetAccessibleName(Gadget* gadget, std::string_view name) {
  SetAccessibleText(gadget->Hwnd, gadget->Kind == GadgetKind::Window || gadget->Kind == GadgetKind::Panel,
                    AccessibleText::Name, name);
}

void SetAccessibleDescription(Gadget* gadget, std::string_view description) {
  SetAccessibleText(gadget->Hwnd, gadget->Kind == GadgetKind::Window || gadget->Kind == GadgetKind::Panel,
                    AccessibleText::Description, description);
}

void SetPointer(int shape) {
  State->Override = shape == CrosshairPointer ? LoadCursor(nullptr, IDC_CROSS)
                    : shape == HandPointer    ? LoadCursor(nullptr, IDC_HAND)
                                              : nullptr;
  // At once, where the pointer is over the program; else when it comes.
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  if (State->LastWindow != nullptr && (under == State->LastWindow->Hwnd || IsChild(State->LastWindow->Hwnd, under)))
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}
