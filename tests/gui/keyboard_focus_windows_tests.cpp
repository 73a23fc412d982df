// SPDX-License-Identifier: MIT
// The keyboard focus as in any Windows dialog: it comes back to its control when the window is
// active again, its frame shows only once the keyboard is used, and the arrow keys go round
// inside a group of radio buttons. The markers' fields, which rest while nobody works with them,
// are the system's own fields the moment Tab or a click reaches one.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device_pixels.h"
#include "gadget.h"
#include "resting_fields.h"
#include "running_app.h"
#include "wide_text.h"

namespace {

// What the program's windows ask of their keyboard cues, in order.
std::vector<std::pair<HWND, WPARAM>> CueChanges;

LRESULT CALLBACK RecordCueChanges(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == WM_CHANGEUISTATE)
    CueChanges.emplace_back(message->hwnd, message->wParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class KeyboardFocus : public RunningApp {
 protected:
  // From before the window is made.
  void SetUp() override {
    CueChanges.clear();
    Hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordCueChanges, nullptr, GetCurrentThreadId());
    RunningApp::SetUp();
  }
  void TearDown() override {
    RunningApp::TearDown();
    UnhookWindowsHookEx(Hook);
  }
  HHOOK Hook = nullptr;

  // Another window of the desktop becomes active, as Alt+Tab or a click on it makes it, and
  // then the program's window again.
  void ActivateAnotherWindowAndComeBack() {
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 100, 80,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    ProcessPendingEvents();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(Focused(), nullptr);
    SetForegroundWindow(ActiveWindow()->Native.Hwnd);
    SetActiveWindow(ActiveWindow()->Native.Hwnd);
    ProcessPendingEvents();
    ::DestroyWindow(other);
    ProcessPendingEvents();
    EXPECT_EQ(GetActiveWindow(), ActiveWindow()->Native.Hwnd);
  }

  void Stroke(Key key) {
    PressKey(key);
    ReleaseKey(key);
  }

  static bool FocusFramesHidden() {
    const LRESULT state = SendMessageW(ActiveWindow()->Native.Hwnd, WM_QUERYUISTATE, 0, 0);
    return (state & UISF_HIDEFOCUS) != 0;
  }
};

}  // namespace

TEST_F(KeyboardFocus, ComesBackToItsControlWhenTheWindowIsActiveAgain) {
  struct Case {
    const char* Name;
    std::function<void()> Focus;
    std::function<const Gadget*()> Holder, Next;  // the holder, and where Tab goes from it
  };
  const Case cases[] = {
      {"a marker's field, clicked",
       [&] {
         ClickAt(Corner(Marker(1).TextField) + WindowPoint{40, 9});
       },
       [&] { return Marker(1).TextField; }, [&] { return App->WheelButtons[0]; }},
      {"a radio button, clicked", [&] { Click(App->HarmonyButtons[2]); }, [&] { return App->HarmonyButtons[2]; },
       [&] { return App->ModeButtons[0]; }},
      {"a radio button, reached by the keyboard",
       [&] {
         Click(App->WheelButtons[2]);
         Stroke(Key::Tab);
         PressKey(Key::Shift);
         Stroke(Key::Tab);
         ReleaseKey(Key::Shift);
       },
       [&] { return App->WheelButtons[2]; }, [&] { return App->HarmonyButtons[2]; }},
  };
  // The cases run in this order in one window: Tab goes to the button the case before selected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Focus();
    ASSERT_EQ(Focused(), c.Holder());
    ActivateAnotherWindowAndComeBack();
    EXPECT_EQ(Focused(), c.Holder());
    Stroke(Key::Tab);
    EXPECT_EQ(Focused(), c.Next()) << GadgetText(Focused());
  }
}

// The frame round the focused control shows once the keyboard moves the focus, not before: a
// click gives the focus without it. The window starts its cues as a dialog does, from the last
// input, and clears the hidden frames at the first key that moves the focus. Wine keeps no cue
// state (WM_QUERYUISTATE answers 0 whatever was set, and its buttons draw the frame after a
// click), so there only what the window asks of the system is seen; on Windows, the state too.
TEST_F(KeyboardFocus, FramesShowOnlyOnceTheKeyboardIsUsed) {
  const auto asked = [&] {
    std::vector<WPARAM> changes;
    for (const auto& [hwnd, wParam] : CueChanges)
      if (hwnd == ActiveWindow()->Native.Hwnd) changes.push_back(wParam);
    CueChanges.clear();
    return changes;
  };
  const WPARAM initialise = MAKEWPARAM(UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL);
  const WPARAM showFrames = MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);
  EXPECT_EQ(asked(), std::vector<WPARAM>{initialise});
  if (!UnderWine()) {
    EXPECT_TRUE(FocusFramesHidden());
  }

  Click(App->WheelButtons[1]);
  ASSERT_EQ(Focused(), App->WheelButtons[1]);
  EXPECT_EQ(asked(), std::vector<WPARAM>{});
  if (!UnderWine()) {
    EXPECT_TRUE(FocusFramesHidden());
    const WindowImage clicked = Screen();
    RepaintEverything();
    EXPECT_EQ(Screen(), clicked);
  }

  TypeText("a");  // a key that moves no focus
  EXPECT_EQ(asked(), std::vector<WPARAM>{});
  Stroke(Key::Tab);
  EXPECT_EQ(asked(), std::vector<WPARAM>{showFrames});
  Stroke(Key::Down);
  EXPECT_EQ(asked(), std::vector<WPARAM>{showFrames});
  if (!UnderWine()) {
    EXPECT_FALSE(FocusFramesHidden());
  }
}

// From the last button of a group the next arrow key selects the first, and from the first the
// previous one selects the last, in each of the three groups; each is one action of that button.
TEST_F(KeyboardFocus, ArrowKeysGoRoundInsideEachGroup) {
  struct Case {
    const char* Name;
    std::function<const std::vector<Gadget*>()> Group;
    Key Arrow;
    bool FromLast;
  };
  const auto wheels = [&] { return std::vector<Gadget*>(App->WheelButtons.begin(), App->WheelButtons.end()); };
  const auto harmonies = [&] { return std::vector<Gadget*>(App->HarmonyButtons.begin(), App->HarmonyButtons.end()); };
  const auto modes = [&] { return std::vector<Gadget*>(App->ModeButtons.begin(), App->ModeButtons.end()); };
  const Case cases[] = {
      {"wheels, down from the last", wheels, Key::Down, true},
      {"wheels, right from the last", wheels, Key::Right, true},
      {"wheels, up from the first", wheels, Key::Up, false},
      {"harmonies, down from the last", harmonies, Key::Down, true},
      {"harmonies, left from the first", harmonies, Key::Left, false},
      {"modes, down from the last", modes, Key::Down, true},
      {"modes, up from the first", modes, Key::Up, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<Gadget*> group = c.Group();
    Gadget* from = c.FromLast ? group.back() : group.front();
    Gadget* to = c.FromLast ? group.front() : group.back();
    Click(from);
    ASSERT_EQ(Focused(), from);
    Seen.clear();
    Stroke(c.Arrow);
    EXPECT_EQ(Focused(), to) << GadgetText(Focused());
    EXPECT_TRUE(Checked(to));
    EXPECT_FALSE(Checked(from));
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Id, GadgetAction);
    EXPECT_EQ(Seen[0].Source, to);
  }
}

namespace {

// The markers' fields rest, all of them, and the window shows what a fresh paint shows.
void ExpectResting(const Application& app) {
  for (const auto& marker : app.Markers) EXPECT_TRUE(FieldRests(marker->TextField));
  const WindowImage shown = Screen();
  EXPECT_EQ(Picture(), shown);
}

// The field's control lies at the field's place, at one device pixel a pixel here, with its text.
void ExpectAwakeAtItsPlace(const Gadget* field) {
  EXPECT_FALSE(FieldRests(field));
  RECT control{};
  GetWindowRect(field->Native.Hwnd, &control);
  MapWindowPoints(nullptr, field->Parent->Native.Hwnd, reinterpret_cast<POINT*>(&control), 2);
  const GadgetRect shape = GadgetShape(field);
  EXPECT_EQ(control.left, shape.X);
  EXPECT_EQ(control.top, shape.Y);
  EXPECT_EQ(control.right - control.left, shape.Width);
  EXPECT_EQ(control.bottom - control.top, shape.Height);
  wchar_t text[64] = {};
  GetWindowTextW(field->Native.Hwnd, text, 64);
  EXPECT_EQ(Narrow(text), GadgetText(field));
}

// The selection of the field's control: first and one past the last character.
std::pair<DWORD, DWORD> Selection(const Gadget* field) {
  DWORD first = 0, last = 0;
  SendMessageW(field->Native.Hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
  return {first, last};
}

}  // namespace

// Tab from the mode buttons into the first marker's resting field: the system's field at its
// place, its text all selected; typing is the field's action. Focus and pointer elsewhere, the
// fields rest again. A click right of a resting field's text gives it the focus with the caret
// after its last character, and the press wakes the fields before the control sees it.
TEST_F(KeyboardFocus, AFieldIsTheSystemsOwnOnceTabOrAClickReachesIt) {
  ASSERT_EQ(App->Markers[0]->TextField->Parent, App->WheelPanel);
  Click(App->ModeButtons[0]);
  ASSERT_EQ(Focused(), App->ModeButtons[0]);
  ExpectResting(*App);

  Gadget* field = Marker(0).TextField;
  Stroke(Key::Tab);
  ASSERT_EQ(Focused(), field) << GadgetText(Focused());
  ExpectAwakeAtItsPlace(field);
  const auto length = static_cast<DWORD>(GadgetText(field).size());
  EXPECT_EQ(Selection(field), std::make_pair(DWORD{0}, length));
  Seen.clear();
  TypeText("7");
  EXPECT_EQ(GadgetText(field), "7");
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen[0].Id, GadgetAction);
  EXPECT_EQ(Seen[0].Source, field);

  Click(App->ModeButtons[0]);
  ASSERT_EQ(Focused(), App->ModeButtons[0]);
  ExpectResting(*App);

  Gadget* other = Marker(1).TextField;
  const GadgetRect shape = GadgetShape(other);
  ClickAt(Corner(other) + WindowPoint{shape.Width - 3, shape.Height / 2});
  ASSERT_EQ(Focused(), other);
  ExpectAwakeAtItsPlace(other);
  const auto end = static_cast<DWORD>(GadgetText(other).size());
  EXPECT_EQ(Selection(other), std::make_pair(end, end));

  Click(App->ModeButtons[0]);
  ExpectResting(*App);
}

// Alt with a letter that names no control: the dialog manager asks every control what keys it
// wants, the resting fields too, and no focus comes to them; they rest on.
TEST_F(KeyboardFocus, AnAltLetterLeavesTheFieldsResting) {
  Click(App->ModeButtons[0]);
  ExpectResting(*App);
  INPUT keys[4] = {};
  const WORD codes[] = {VK_MENU, 'Q'};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = codes[i < 2 ? i : 3 - i];
    keys[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
  }
  SendInput(4, keys, sizeof keys[0]);
  for (int i = 0; i < 20; ++i) {
    Sleep(5);
    ProcessPendingEvents();
  }
  EXPECT_EQ(Focused(), App->ModeButtons[0]);
  ExpectResting(*App);
}
