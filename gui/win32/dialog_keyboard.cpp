// SPDX-License-Identifier: MIT
#include "dialog_keyboard.h"

#include <algorithm>
#include <vector>

#include "gadget_tree.h"

namespace {

constexpr WORD Cues = UISF_HIDEFOCUS | UISF_HIDEACCEL;

bool CanTakeFocus(HWND window, HWND control) {
  return control != nullptr && IsWindow(control) && IsChild(window, control) && IsWindowVisible(control) &&
         IsWindowEnabled(control);
}

}  // namespace

bool KeepFocusOverActivation(Gadget* window, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    // Sent before the focus leaves, so GetFocus still names the control.
    const HWND focus = GetFocus();
    window->Native.SavedFocus = IsChild(window->Native.Hwnd, focus) ? focus : nullptr;
    return false;
  }
  // A minimised window takes no focus into its controls; none is saved before the first
  // deactivation, and then the window takes the focus itself as before.
  if (HIWORD(wParam) != 0 || !CanTakeFocus(window->Native.Hwnd, window->Native.SavedFocus)) return false;
  SetFocus(window->Native.SavedFocus);
  return true;
}

void StartKeyboardCues(const Gadget* window) {
  SendMessageW(window->Native.Hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_INITIALIZE, Cues), 0);
}

void FollowKeyboardCues(const Gadget* control) {
  const auto hidden = static_cast<WORD>(SendMessageW(WindowOf(control)->Native.Hwnd, WM_QUERYUISTATE, 0, 0) & Cues);
  if (hidden != 0) SendMessageW(control->Native.Hwnd, WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, hidden), 0);
  if (hidden != Cues) SendMessageW(control->Native.Hwnd, WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, Cues & ~hidden), 0);
}

void NoteKeyboardUse(const MSG& msg, const Gadget* window) {
  WORD shown = 0;
  if (msg.message == WM_KEYDOWN && (msg.wParam == VK_TAB || msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT ||
                                    msg.wParam == VK_UP || msg.wParam == VK_DOWN))
    shown = UISF_HIDEFOCUS;
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_MENU) shown = Cues;
  // The system does nothing where the cues show already.
  if (shown != 0) SendMessageW(window->Native.Hwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, shown), 0);
}

bool MoveRoundGroup(const MSG& msg, const Gadget* focus) {
  if (msg.message != WM_KEYDOWN || focus == nullptr || focus->Kind != GadgetKind::Button ||
      msg.hwnd != focus->Native.Hwnd)
    return false;
  const bool forward = msg.wParam == VK_DOWN || msg.wParam == VK_RIGHT;
  if (!forward && msg.wParam != VK_UP && msg.wParam != VK_LEFT) return false;
  const HWND window = WindowOf(focus)->Native.Hwnd;
  std::vector<const Gadget*> group;
  for (const auto& child : focus->Parent->Children)
    if (const Gadget* sibling = child.get();
        sibling->Kind == GadgetKind::Button && (sibling == focus || CanTakeFocus(window, sibling->Native.Hwnd)))
      group.push_back(sibling);
  const auto at = static_cast<std::size_t>(std::find(group.begin(), group.end(), focus) - group.begin());
  const Gadget* to = group[(at + (forward ? 1 : group.size() - 1)) % group.size()];
  if (to == focus) return true;
  SetFocus(to->Native.Hwnd);
  // A radio button that gets the focus from the keyboard may select itself; else it is clicked,
  // which reports the action as a click does.
  if (SendMessageW(to->Native.Hwnd, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(to->Native.Hwnd, BM_CLICK, 0, 0);
  return true;
}

void KeepTabStopOnSelected(const Gadget* group) {
  for (const auto& child : group->Children) {
    if (child->Kind != GadgetKind::Button) continue;
    const HWND hwnd = child->Native.Hwnd;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const bool selected = SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const LONG_PTR wanted = selected ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
  }
}
