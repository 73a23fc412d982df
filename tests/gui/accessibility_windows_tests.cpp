// SPDX-License-Identifier: MIT
// What a screen reader on Windows reads of the window: each window's accessible object, as a
// reader asks for it (AccessibleObjectFromWindow, which sends WM_GETOBJECT), with the names,
// descriptions and roles the program gives, and the system's for everything else. The rings have
// no windows: a reader finds each as a child of the wheel's object, among the wheel's gadgets.
#include "gadget.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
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

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}
VARIANT Self() { return Child(CHILDID_SELF); }

// A text of the object itself, or of its child `id`; "(none)" where it has none.
template <typename Getter>
std::string TextOf(IAccessible* object, Getter get, LONG id = CHILDID_SELF) {
  if (object == nullptr) return "(no object)";
  BSTR text = nullptr;
  const HRESULT result = (object->*get)(Child(id), &text);
  if (result != S_OK || text == nullptr) return "(none)";
  std::string out = Narrow(std::wstring_view(text, SysStringLen(text)));
  SysFreeString(text);
  return out;
}

std::string Name(HWND window) { return TextOf(ObjectOf(window).get(), &IAccessible::get_accName); }
std::string Description(HWND window) { return TextOf(ObjectOf(window).get(), &IAccessible::get_accDescription); }
std::string Value(HWND window) { return TextOf(ObjectOf(window).get(), &IAccessible::get_accValue); }

LONG RoleOf(IAccessible* object, LONG id = CHILDID_SELF) {
  if (object == nullptr) return -1;
  VARIANT role;
  VariantInit(&role);
  if (object->get_accRole(Child(id), &role) != S_OK || role.vt != VT_I4) return -1;
  return role.lVal;
}
LONG Role(HWND window) { return RoleOf(ObjectOf(window).get()); }
LONG SystemRole(HWND window) { return RoleOf(SystemObjectOf(window).get()); }

LONG StateOf(IAccessible* object, LONG id = CHILDID_SELF) {
  VARIANT state;
  VariantInit(&state);
  if (object == nullptr || object->get_accState(Child(id), &state) != S_OK || state.vt != VT_I4) return -1;
  return state.lVal;
}

LONG ChildCount(IAccessible* object) {
  LONG count = -1;
  if (object == nullptr || object->get_accChildCount(&count) != S_OK) return -1;
  return count;
}

// The id of the object's child that has the name, as a reader finds it; 0 for none.
LONG ChildNamed(IAccessible* object, const std::string& name) {
  for (LONG id = 1; id <= ChildCount(object); ++id)
    if (TextOf(object, &IAccessible::get_accName, id) == name) return id;
  return 0;
}

// A child as navigation gives it: a simple element's id, or an object's name with its window.
struct Reached {
  LONG Id = 0;  // a simple element's; 0 for an object
  std::string Name;
  HWND Window = nullptr;  // an object's
  bool operator==(const Reached&) const = default;
};
Reached ReachedOf(IAccessible* parent, VARIANT& child) {
  Reached reached;
  if (child.vt == VT_I4) {
    reached.Id = child.lVal;
    reached.Name = TextOf(parent, &IAccessible::get_accName, child.lVal);
  } else if (child.vt == VT_DISPATCH && child.pdispVal != nullptr) {
    IAccessible* object = nullptr;
    if (child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object)) == S_OK) {
      reached.Name = TextOf(object, &IAccessible::get_accName);
      WindowFromAccessibleObject(object, &reached.Window);
      object->Release();
    }
  }
  VariantClear(&child);
  return reached;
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

// Which objects announce an event, as a reader that follows the program hears: a window's client
// object, and the child's id in it.
using Announcement = std::pair<HWND, LONG>;
std::vector<Announcement>* Announced = nullptr;
void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (Announced != nullptr && object == OBJID_CLIENT) Announced->emplace_back(window, child);
}

class WindowsAccessibility : public testing::Test {
 protected:
  static HWND Hwnd(const Gadget* gadget) { return gadget->Native.Hwnd; }
  const TIndex& Marker(int i) const { return *App.Markers[static_cast<std::size_t>(i)]; }
  // The wheel's object, and a ring as its child.
  AccessiblePtr Wheel() const { return ObjectOf(Hwnd(App.WheelPanel)); }
  LONG Ring(int i) const { return ChildNamed(Wheel().get(), "Marker " + std::to_string(i + 1)); }
  std::string RingName(int i) const { return TextOf(Wheel().get(), &IAccessible::get_accName, Ring(i)); }
  std::string RingDescription(int i) const { return TextOf(Wheel().get(), &IAccessible::get_accDescription, Ring(i)); }
  LONG RingState(int i) const { return StateOf(Wheel().get(), Ring(i)); }
  // Out-of-context events come to this thread as messages.
  static void LetEventsCome() {
    for (int round = 0; round < 5; ++round) {
      Sleep(20);
      ProcessPendingEvents();
    }
  }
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
    ASSERT_NE(Ring(i), 0) << "no child of the wheel is named " << name;
    EXPECT_EQ(RingName(i), name);
    EXPECT_EQ(Name(Hwnd(Marker(i).TextField)), "Farbwert " + name);
    // A hidden marker's descriptions wait until it is shown, so nothing tells of what is not seen.
    EXPECT_EQ(Description(Hwnd(Marker(i).TextField)), i < 2 ? "Farbton in Grad" : "(none)");
    EXPECT_EQ(RingDescription(i), i < 2 ? "Farbton " + Hue(i) : "(none)");
    // The field is still the system's text field, the ring a client area as its window was;
    // hidden markers are invisible to readers too.
    EXPECT_EQ(Role(Hwnd(Marker(i).TextField)), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(RoleOf(Wheel().get(), Ring(i)), ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(RingState(i), i >= 2 ? STATE_SYSTEM_INVISIBLE : 0);
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Value(Hwnd(Marker(i).TextField)), Hue(i));
  }
}

TEST_F(WindowsAccessibility, DescriptionsFollowTheReadoutAndTheScheme) {
  Click(App.ModeButtons[1]);  // "Web"
  ASSERT_EQ(App.DisplayMode, 1);
  Click(App.HarmonyButtons[5]);  // "3-2": all five markers
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(RingDescription(i), "Hex-Farbcode " + HexCode(Marker(i).Color));
    EXPECT_EQ(Description(Hwnd(Marker(i).TextField)), "Hex-Farbcode");
    EXPECT_EQ(Value(Hwnd(Marker(i).TextField)), HexCode(Marker(i).Color));
    EXPECT_EQ(RingState(i) & STATE_SYSTEM_INVISIBLE, 0);
  }
}

TEST_F(WindowsAccessibility, OnlyAChangedDescriptionIsAnnounced) {
  std::vector<Announcement> announced;
  Announced = &announced;
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, Heard,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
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
    LetEventsCome();
    std::multiset<Announcement> expected;
    // The hidden markers 3 to 5 tell nothing until they are shown.
    if (step.Changes)
      for (int i = 0; i < 2; ++i)
        expected.insert({{Hwnd(App.WheelPanel), Ring(i)}, {Hwnd(Marker(i).TextField), CHILDID_SELF}});
    EXPECT_EQ(std::multiset<Announcement>(announced.begin(), announced.end()), expected);
  }
  UnhookWinEvent(hook);
  Announced = nullptr;
}

// The wheel's children are its gadgets in creation order: the mode group and each marker's field,
// objects of their windows, and each ring, a simple element of the wheel's object, by the id of
// its place. Navigation, the count and accChild agree on them.
TEST_F(WindowsAccessibility, TheWheelsChildrenAreItsGadgetsInCreationOrder) {
  const AccessiblePtr wheel = Wheel();
  std::vector<Reached> expected{{0, "Anzeige der Farbwerte", Hwnd(App.ModeButtons[0]->Parent)}};
  for (int i = 0; i < 5; ++i) {
    const std::string name = "Marker " + std::to_string(i + 1);
    expected.push_back({0, "Farbwert " + name, Hwnd(Marker(i).TextField)});
    expected.push_back({static_cast<LONG>(expected.size() + 1), name, nullptr});
  }
  ASSERT_EQ(ChildCount(wheel.get()), static_cast<LONG>(expected.size()));

  std::vector<Reached> forth, back;
  VARIANT next;
  for (HRESULT step = wheel->accNavigate(NAVDIR_FIRSTCHILD, Self(), &next); step == S_OK && forth.size() < 20;) {
    const LONG at = static_cast<LONG>(forth.size() + 1);
    forth.push_back(ReachedOf(wheel.get(), next));
    step = wheel->accNavigate(NAVDIR_NEXT, Child(at), &next);
  }
  EXPECT_EQ(forth, expected);
  for (HRESULT step = wheel->accNavigate(NAVDIR_LASTCHILD, Self(), &next); step == S_OK && back.size() < 20;) {
    const auto at = static_cast<LONG>(expected.size() - back.size());
    back.insert(back.begin(), ReachedOf(wheel.get(), next));
    step = wheel->accNavigate(NAVDIR_PREVIOUS, Child(at), &next);
  }
  EXPECT_EQ(back, expected);

  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(expected[k].Name);
    IDispatch* object = nullptr;
    const HRESULT found = wheel->get_accChild(Child(static_cast<LONG>(k + 1)), &object);
    if (expected[k].Id != 0) {
      EXPECT_EQ(found, S_FALSE) << "a simple element is no object";
      EXPECT_EQ(object, nullptr);
      continue;
    }
    ASSERT_EQ(found, S_OK);
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_DISPATCH;
    child.pdispVal = object;
    EXPECT_EQ(ReachedOf(wheel.get(), child), expected[k]);
  }
}

// A ring tells where it is on the screen and is found there, and a reader hears when the ring
// cannot be used (while it is dragged).
TEST_F(WindowsAccessibility, ARingTellsItsPlaceAndIsFoundThere) {
  const AccessiblePtr wheel = Wheel();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const GadgetRect shape = Marker(i).Selector->Shape;
    POINT corner{shape.X, shape.Y};
    ClientToScreen(Hwnd(App.WheelPanel), &corner);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(wheel->accLocation(&left, &top, &width, &height, Child(Ring(i))), S_OK);
    // At the tests' 96 dpi, a device pixel a pixel.
    EXPECT_EQ(
        (GadgetRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)}),
        (GadgetRect{static_cast<int>(corner.x), static_cast<int>(corner.y), shape.Width, shape.Height}));
    const struct {
      POINT At;
      bool Ring;
    } points[] = {{{left, top}, true},
                  {{left + width - 1, top + height - 1}, true},
                  {{left + width, top + height / 2}, false},
                  {{left - 1, top}, false}};
    for (const auto& p : points) {
      VARIANT hit;
      VariantInit(&hit);
      ASSERT_TRUE(SUCCEEDED(wheel->accHitTest(p.At.x, p.At.y, &hit)));
      EXPECT_EQ(hit.vt == VT_I4 && hit.lVal == Ring(i), p.Ring) << p.At.x << "," << p.At.y;
      VariantClear(&hit);
    }
  }
  DisableGadget(Marker(0).Selector);
  EXPECT_EQ(RingState(0), STATE_SYSTEM_UNAVAILABLE);
  EnableGadget(Marker(0).Selector);
  EXPECT_EQ(RingState(0), 0);
}

// Readers hear of a ring that shows, hides or moves, as of the window it once was: from the
// wheel's object, of the ring's id, and of no ring that stays as it was.
TEST_F(WindowsAccessibility, ShowingHidingAndMovingARingIsAnnounced) {
  std::vector<std::pair<DWORD, Announcement>> heard;
  static std::vector<std::pair<DWORD, Announcement>>* events = nullptr;
  events = &heard;
  HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_SHOW, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
      [](HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
        if (events != nullptr && object == OBJID_CLIENT && child != CHILDID_SELF)
          events->push_back({event, {window, child}});
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  const struct {
    const char* What;
    const Gadget* Button;  // clicked; none: the markers are placed a quarter turn on
    DWORD Event;
    std::vector<int> Rings;
  } steps[] = {
      {"\"3-2\": markers 3 to 5 show", App.HarmonyButtons[5], EVENT_OBJECT_SHOW, {2, 3, 4}},
      {"\"Komplement.\": markers 3 to 5 hide", App.HarmonyButtons[0], EVENT_OBJECT_HIDE, {2, 3, 4}},
      {"a drag step: the shown rings move", nullptr, EVENT_OBJECT_LOCATIONCHANGE, {0, 1}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    LetEventsCome();
    heard.clear();
    if (step.Button != nullptr) Click(step.Button);
    else UpdateMarkers(App, App.BaseAngle + 90);
    LetEventsCome();
    std::multiset<Announcement> expected, got;
    for (const int i : step.Rings) expected.insert({Hwnd(App.WheelPanel), Ring(i)});
    for (const auto& [event, announcement] : heard)
      if (event == step.Event) got.insert(announcement);
    EXPECT_EQ(got, expected);
  }
  UnhookWinEvent(hook);
  events = nullptr;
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
  EXPECT_EQ(Role(Hwnd(App.WheelPanel)), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(RoleOf(Wheel().get(), Ring(0)), ROLE_SYSTEM_CLIENT);
}

// A reader may hold an object longer than its window lives: it then tells nothing of the
// program's any more, and asking it is safe.
TEST(WindowsAccessibilityAfterTheWindow, AnObjectHeldPastItsWindowTellsNoneOfTheProgramsTexts) {
  AccessiblePtr wheel, field;
  HWND fieldWindow = nullptr;
  LONG ring = 0;
  {
    ProgramSession session;
    wheel = ObjectOf(session.App->WheelPanel->Native.Hwnd);
    ring = ChildNamed(wheel.get(), "Marker 1");
    fieldWindow = session.App->Markers[0]->TextField->Native.Hwnd;
    field = ObjectOf(fieldWindow);
    ASSERT_NE(ring, 0);
  }
  ASSERT_FALSE(IsWindow(fieldWindow));
  EXPECT_NE(TextOf(wheel.get(), &IAccessible::get_accName, ring), "Marker 1");
  EXPECT_NE(TextOf(wheel.get(), &IAccessible::get_accDescription, ring).substr(0, 8), "Farbton ");
  EXPECT_NE(TextOf(field.get(), &IAccessible::get_accName), "Farbwert Marker 1");
  EXPECT_NE(TextOf(field.get(), &IAccessible::get_accDescription), "Farbton in Grad");
}
