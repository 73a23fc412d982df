// SPDX-License-Identifier: MIT
// What a screen reader on Windows reads of the window: each window's accessible object, as a
// reader asks for it (AccessibleObjectFromWindow, which sends WM_GETOBJECT), with the names,
// descriptions and roles the program gives, and the system's for everything else.
#include "gadget.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "colour_marker.h"
#include "program_session.h"
#include "readouts.h"
#include "wide_text.h"

namespace {

struct Released {
  void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, Released>;

AccessiblePtr ObjectOf(HWND window) {
  IAccessible* object = nullptr;
  // The object ids are negative LONGs, which the call takes as a DWORD.
  const auto client = static_cast<DWORD>(OBJID_CLIENT);
  EXPECT_EQ(AccessibleObjectFromWindow(window, client, __uuidof(IAccessible), reinterpret_cast<void**>(&object)), S_OK);
  return AccessiblePtr(object);
}

// The system's own object for the window, as it is without the program's texts.
AccessiblePtr SystemObjectOf(HWND window) {
  IAccessible* object = nullptr;
  EXPECT_EQ(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
            S_OK);
  return AccessiblePtr(object);
}

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

// A text of the object itself, or "(none)" where it has none.
template <typename Getter>
std::string TextOf(IAccessible* object, Getter get) {
  if (object == nullptr) return "(no object)";
  BSTR text = nullptr;
  const HRESULT result = (object->*get)(Self(), &text);
  if (result != S_OK || text == nullptr) return "(none)";
  std::string out = Narrow(std::wstring_view(text, SysStringLen(text)));
  SysFreeString(text);
  return out;
}

std::string Name(HWND window) { return TextOf(ObjectOf(window).get(), &IAccessible::get_accName); }
std::string Description(HWND window) { return TextOf(ObjectOf(window).get(), &IAccessible::get_accDescription); }
std::string Value(HWND window) { return TextOf(ObjectOf(window).get(), &IAccessible::get_accValue); }

LONG RoleOf(IAccessible* object) {
  if (object == nullptr) return -1;
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(Self(), &role) != S_OK || role.vt != VT_I4) return -1;
  return role.lVal;
}
LONG Role(HWND window) { return RoleOf(ObjectOf(window).get()); }
LONG SystemRole(HWND window) { return RoleOf(SystemObjectOf(window).get()); }

LONG State(HWND window) {
  AccessiblePtr object = ObjectOf(window);
  VARIANT state;
  VariantInit(&state);
  if (object == nullptr || object->get_accState(Self(), &state) != S_OK || state.vt != VT_I4) return -1;
  return state.lVal;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* windowClass) {
  struct Search {
    const wchar_t* Class;
    std::vector<HWND> Found;
  } search{windowClass, {}};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (lstrcmpiW(name, s.Class) == 0) s.Found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// Which windows announce a changed description, as a reader that follows the program hears.
std::vector<HWND>* Announced = nullptr;
void CALLBACK DescriptionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (Announced != nullptr && object == OBJID_CLIENT && child == CHILDID_SELF) Announced->push_back(window);
}

class WindowsAccessibility : public testing::Test {
 protected:
  static HWND Hwnd(const Gadget* gadget) { return gadget->Native.Hwnd; }
  const TIndex& Marker(int i) const { return *App.Markers[static_cast<std::size_t>(i)]; }
  std::string Hue(int i) const { return std::to_string(HueText(*App.ColorConverter, Marker(i).Color)); }
  // A click on a radio button as the button itself reports it to its parent.
  void Click(const Gadget* button) {
    SendMessageW(button->Native.Hwnd, BM_CLICK, 0, 0);
    ProcessPendingEvents();
  }

  ProgramSession Session;
  Application& App = *Session.App;
};

}  // namespace

TEST_F(WindowsAccessibility, RingsAndFieldsAreNamedAndDescribed) {
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string name = "Marker " + std::to_string(i + 1);
    EXPECT_EQ(Name(Hwnd(Marker(i).Selector)), name);
    EXPECT_EQ(Name(Hwnd(Marker(i).TextField)), "Farbwert " + name);
    // A hidden marker's descriptions wait until it is shown, so nothing tells of what is not seen.
    EXPECT_EQ(Description(Hwnd(Marker(i).TextField)), i < 2 ? "Farbton in Grad" : "(none)");
    // The field is still the system's text field; hidden markers are invisible to readers too.
    EXPECT_EQ(Role(Hwnd(Marker(i).TextField)), ROLE_SYSTEM_TEXT);
    EXPECT_EQ((State(Hwnd(Marker(i).Selector)) & STATE_SYSTEM_INVISIBLE) != 0, i >= 2);
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Description(Hwnd(Marker(i).Selector)), "Farbton " + Hue(i));
    EXPECT_EQ(Value(Hwnd(Marker(i).TextField)), Hue(i));
  }
}

TEST_F(WindowsAccessibility, DescriptionsFollowTheReadoutAndTheScheme) {
  Click(App.ModeButtons[1]);  // "Web"
  ASSERT_EQ(App.DisplayMode, 1);
  Click(App.HarmonyButtons[5]);  // "3-2": all five markers
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Description(Hwnd(Marker(i).Selector)), "Hex-Farbcode " + HexCode(Marker(i).Color));
    EXPECT_EQ(Description(Hwnd(Marker(i).TextField)), "Hex-Farbcode");
    EXPECT_EQ(Value(Hwnd(Marker(i).TextField)), HexCode(Marker(i).Color));
    EXPECT_EQ(State(Hwnd(Marker(i).Selector)) & STATE_SYSTEM_INVISIBLE, 0);
  }
}

TEST_F(WindowsAccessibility, OnlyAChangedDescriptionIsAnnounced) {
  std::vector<HWND> announced;
  Announced = &announced;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                                       DescriptionChanged, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const struct {
    const char* What;
    const Gadget* Button;
    bool Changes;
  } steps[] = {
      {"\"Hue\" again: every text stays", App.ModeButtons[0], false},
      {"\"Web\": every shown ring's and field's description changes", App.ModeButtons[1], true},
      {"\"Web\" again: nothing changes", App.ModeButtons[1], false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    announced.clear();
    Click(step.Button);
    // Out-of-context events come to this thread as messages.
    for (int round = 0; round < 5; ++round) {
      Sleep(20);
      ProcessPendingEvents();
    }
    std::multiset<HWND> expected;
    // The hidden markers 3 to 5 tell nothing until they are shown.
    if (step.Changes)
      for (int i = 0; i < 2; ++i) expected.insert({Hwnd(Marker(i).Selector), Hwnd(Marker(i).TextField)});
    EXPECT_EQ(std::multiset<HWND>(announced.begin(), announced.end()), expected);
  }
  UnhookWinEvent(hook);
  Announced = nullptr;
}

TEST_F(WindowsAccessibility, ButtonsAndLabelsKeepTheirTextsAndRoles) {
  const struct {
    const Gadget* Button;
    const char* Text;
  } buttons[] = {{App.WheelButtons[2], "Küppers"}, {App.HarmonyButtons[0], "Komplement."}, {App.ModeButtons[1], "Web"}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.Text);
    EXPECT_EQ(Name(Hwnd(b.Button)), b.Text);
    EXPECT_EQ(Description(Hwnd(b.Button)), "(none)");
    EXPECT_EQ(Role(Hwnd(b.Button)), SystemRole(Hwnd(b.Button)));
  }
  std::vector<std::string> labels;
  for (HWND label : ChildrenOfClass(Hwnd(App.MainWindow), L"Static")) {
    labels.push_back(Name(label));
    EXPECT_EQ(Role(label), SystemRole(label));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Farbkreis:", "Farbharmonie:"}));
}

// The window is a frame, and each group of buttons a named panel: by its label, and the mode
// group by what its buttons choose.
TEST_F(WindowsAccessibility, TheWindowIsAFrameAndTheGroupsAreNamed) {
  EXPECT_EQ(Role(Hwnd(App.MainWindow)), ROLE_SYSTEM_WINDOW);
  EXPECT_EQ(Name(Hwnd(App.MainWindow)), "Zirkelton");
  const struct {
    const Gadget* Button;
    const char* Group;
  } groups[] = {{App.WheelButtons[0], "Farbkreis:"},
                {App.HarmonyButtons[0], "Farbharmonie:"},
                {App.ModeButtons[0], "Anzeige der Farbwerte"}};
  for (const auto& g : groups) {
    SCOPED_TRACE(g.Group);
    HWND group = GetParent(Hwnd(g.Button));
    EXPECT_EQ(Role(group), ROLE_SYSTEM_GROUPING);
    EXPECT_EQ(Name(group), g.Group);
  }
  // Each object knows its window, as a reader that goes from the object to the window asks.
  for (const Gadget* gadget : {App.MainWindow, App.ModeButtons[0]->Parent, Marker(0).TextField}) {
    HWND window = nullptr;
    EXPECT_EQ(WindowFromAccessibleObject(ObjectOf(Hwnd(gadget)).get(), &window), S_OK);
    EXPECT_EQ(window, Hwnd(gadget));
  }
  // The wheel and the rings, which take the mouse, are no group.
  EXPECT_EQ(Role(Hwnd(App.WheelPanel)), SystemRole(Hwnd(App.WheelPanel)));
  EXPECT_EQ(Role(Hwnd(Marker(0).Selector)), SystemRole(Hwnd(Marker(0).Selector)));
  EXPECT_NE(Role(Hwnd(App.WheelPanel)), ROLE_SYSTEM_GROUPING);
}

// A reader may hold an object longer than its window lives: it then tells nothing of the
// program's any more, and asking it is safe.
TEST(WindowsAccessibilityAfterTheWindow, AnObjectHeldPastItsWindowTellsNoneOfTheProgramsTexts) {
  AccessiblePtr ring, field;
  HWND fieldWindow = nullptr;
  {
    ProgramSession session;
    ring = ObjectOf(session.App->Markers[0]->Selector->Native.Hwnd);
    fieldWindow = session.App->Markers[0]->TextField->Native.Hwnd;
    field = ObjectOf(fieldWindow);
    ASSERT_EQ(TextOf(ring.get(), &IAccessible::get_accName), "Marker 1");
  }
  ASSERT_FALSE(IsWindow(fieldWindow));
  EXPECT_NE(TextOf(ring.get(), &IAccessible::get_accName), "Marker 1");
  EXPECT_NE(TextOf(field.get(), &IAccessible::get_accName), "Farbwert Marker 1");
  EXPECT_NE(TextOf(field.get(), &IAccessible::get_accDescription), "Farbton in Grad");
}
