// SPDX-License-Identifier: MIT
// What assistive technology reads of the window, through Qt's accessibility interface, and the
// radio buttons used from the keyboard: every selection the user makes is one action, so the
// selected buttons and what the window shows never drift apart.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QHelpEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolTip>

#include <algorithm>
#include <string>
#include <vector>

#include "colour_marker.h"
#include "qt_fast_paths.h"
#include "qt_running_app.h"
#include "readouts.h"

namespace {

class Accessibility : public QtRunningApp {
 protected:
  // As when a screen reader listens: the toolkit then tells it of every change, and the fields
  // never rest (resting_fields.h).
  void SetUp() override {
    SetListenersForTests(true);
    QtRunningApp::SetUp();
    SetEventHandler([this](const Event& event) {
      if (event.Id == GadgetAction) Actions.push_back(event.Source);
      HandleEvent(*App, event);
    });
  }

  // As a screen reader finds it: a ring, which has no widget, as a child of the wheel's.
  static QAccessibleInterface* Accessible(const Gadget* gadget) {
    if (WidgetOf(gadget) != nullptr) return QAccessible::queryAccessibleInterface(WidgetOf(gadget));
    const auto& siblings = gadget->Parent->Children;
    const auto at =
        std::find_if(siblings.begin(), siblings.end(), [gadget](const auto& s) { return s.get() == gadget; });
    return Accessible(gadget->Parent)->child(static_cast<int>(at - siblings.begin()));
  }
  static std::string Name(const Gadget* gadget) { return Accessible(gadget)->text(QAccessible::Name).toStdString(); }
  static std::string Description(const Gadget* gadget) {
    return Accessible(gadget)->text(QAccessible::Description).toStdString();
  }

  void TearDown() override {
    QtRunningApp::TearDown();
    SetListenersForTests(false);
  }

  // Keyboard focus on a button, as Tab gives it to the selected button of a group.
  void Focus(const Gadget* gadget) {
    QApplication::setActiveWindow(Window());
    WidgetOf(gadget)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WidgetOf(gadget)->hasFocus());
  }
  void Key(Qt::Key key) {
    QTest::keyClick(Handle(), key);
    ProcessPendingEvents();
  }

  std::vector<const Gadget*> Actions;
};

}  // namespace

TEST_F(Accessibility, RingsAndFieldsAreNamedAndDescribed) {
  const std::string hue[2] = {std::to_string(HueText(*App->ColorConverter, Marker(0).Color)),
                              std::to_string(HueText(*App->ColorConverter, Marker(1).Color))};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string name = "Marker " + std::to_string(i + 1);
    EXPECT_EQ(Name(Marker(i).Selector), name);
    EXPECT_EQ(Name(Marker(i).TextField), "Farbwert " + name);
    // Hidden markers are invisible to assistive technology too, and told nothing until shown.
    EXPECT_EQ(Accessible(Marker(i).Selector)->state().invisible, i >= 2);
    EXPECT_EQ(Description(Marker(i).TextField), i < 2 ? "Farbton in Grad" : "");
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Description(Marker(i).Selector), "Farbton " + hue[i]);
    // The field's value is its text, the readout.
    EXPECT_EQ(Accessible(Marker(i).TextField)->text(QAccessible::Value).toStdString(), hue[i]);
  }
  EXPECT_EQ(Accessible(Marker(0).TextField)->role(), QAccessible::EditableText);

  Click(App->HarmonyButtons[5]);  // "3-2" shows all five
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string shownHue = std::to_string(HueText(*App->ColorConverter, Marker(i).Color));
    EXPECT_EQ(Description(Marker(i).Selector), "Farbton " + shownHue);
    EXPECT_EQ(Description(Marker(i).TextField), "Farbton in Grad");
    EXPECT_EQ(Accessible(Marker(i).TextField)->text(QAccessible::Value).toStdString(), shownHue);
  }
}

TEST_F(Accessibility, DescriptionsFollowThePlacementAndTheReadout) {
  Press(Ring(0));
  MoveTo(Wheel(150, 150));
  Release(Wheel(150, 150));
  ASSERT_EQ(App->BaseAngle, 45);
  EXPECT_EQ(Description(Marker(0).Selector),
            "Farbton " + std::to_string(HueText(*App->ColorConverter, Marker(0).Color)));
  Click(App->ModeButtons[1]);
  ASSERT_EQ(App->DisplayMode, 1);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Description(Marker(i).Selector), "Hex-Farbcode " + HexCode(Marker(i).Color));
    EXPECT_EQ(Description(Marker(i).TextField), "Hex-Farbcode");
    EXPECT_EQ(Accessible(Marker(i).TextField)->text(QAccessible::Value).toStdString(), HexCode(Marker(i).Color));
  }
}

TEST_F(Accessibility, ButtonsAndLabelsKeepTheirTextsAndOnlyTheModeButtonsHaveTooltips) {
  const struct {
    const Gadget* Button;
    const char* Text;
  } buttons[] = {
      {App->WheelButtons[2], "Küppers"}, {App->HarmonyButtons[0], "Komplement."}, {App->ModeButtons[1], "Web"}};
  for (const auto& b : buttons) {
    EXPECT_EQ(Name(b.Button), b.Text);
    EXPECT_EQ(Accessible(b.Button)->role(), QAccessible::RadioButton);
  }
  int tooltips = 0;
  for (QWidget* widget : Window()->findChildren<QWidget*>()) tooltips += !widget->toolTip().isEmpty();
  EXPECT_EQ(tooltips, 2);
}

// A ring has no widget: the wheel's interface tells where it stands, finds it at a point, and
// tells that it is disabled while dragged. Its panel shows a tooltip given to it.
TEST_F(Accessibility, ARingIsFoundWhereItStands) {
  QAccessibleInterface* wheel = Accessible(App->WheelPanel);
  for (const int angle : {0, 135, 250}) {
    SCOPED_TRACE(angle);
    UpdateMarkers(*App, angle);
    const GadgetRect shape = GadgetShape(Marker(0).Selector);
    const QRect onScreen(Widget(App->WheelPanel)->mapToGlobal(QPoint(shape.X, shape.Y)), QSize(10, 10));
    QAccessibleInterface* ring = Accessible(Marker(0).Selector);
    EXPECT_EQ(ring->rect(), onScreen);
    EXPECT_EQ(wheel->childAt(onScreen.center().x(), onScreen.center().y()), ring);
    EXPECT_EQ(ring->role(), QAccessible::Client);
  }
  Press(Ring(0));
  EXPECT_TRUE(Accessible(Marker(0).Selector)->state().disabled);
  Release(Ring(0));
  EXPECT_FALSE(Accessible(Marker(0).Selector)->state().disabled);

  SetTooltip(Marker(1).Selector, "Zweiter Marker");
  const GadgetRect shape = GadgetShape(Marker(1).Selector);
  QHelpEvent help(QEvent::ToolTip, QPoint(shape.X + 5, shape.Y + 5),
                  Widget(App->WheelPanel)->mapToGlobal(QPoint(shape.X + 5, shape.Y + 5)));
  QApplication::sendEvent(Widget(App->WheelPanel), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), "Zweiter Marker");
  QToolTip::hideText();
}

// The window is a frame, and each group of buttons a named panel: by its label, and the mode
// group by what its buttons choose.
TEST_F(Accessibility, TheWindowIsAFrameAndTheGroupsAreNamed) {
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Window())->role(), QAccessible::Window);
  const struct {
    const Gadget* Button;
    const char* Group;
  } groups[] = {{App->WheelButtons[0], "Farbkreis:"},
                {App->HarmonyButtons[0], "Farbharmonie:"},
                {App->ModeButtons[0], "Anzeige der Farbwerte"}};
  for (const auto& g : groups) {
    QAccessibleInterface* group = Accessible(g.Button)->parent();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name).toStdString(), g.Group);
  }
  // The wheel and the rings, which take the mouse, are no group.
  EXPECT_NE(Accessible(App->WheelPanel)->role(), QAccessible::Grouping);
}

// A screen reader goes through the window in the order a person reads it: the wheel, then each
// label before its group, and inside each the first made first, so marker 1 before marker 5.
TEST_F(Accessibility, ChildrenAreReadInTheWindowsOrder) {
  const auto names = [](const QAccessibleInterface* parent) {
    std::vector<std::string> read;
    for (int i = 0; i < parent->childCount(); ++i) {
      const QAccessibleInterface* child = parent->child(i);
      read.push_back(child->text(QAccessible::Name).toStdString());
      EXPECT_EQ(parent->indexOfChild(child), i);
      EXPECT_EQ(child->parent()->object(), parent->object());
    }
    return read;
  };
  EXPECT_EQ(names(QAccessible::queryAccessibleInterface(Window())),
            (std::vector<std::string>{"Munsell", "Farbkreis:", "Farbkreis:", "Farbharmonie:", "Farbharmonie:"}));
  EXPECT_EQ(names(Accessible(App->WheelButtons[0])->parent()),
            (std::vector<std::string>{"Munsell", "Itten", "Küppers"}));
  EXPECT_EQ(names(Accessible(App->HarmonyButtons[0])->parent()),
            (std::vector<std::string>{"Komplement.", "3 Farben", "1-2", "1-3", "1-3 nah", "3-2", "3-2 nah"}));
  std::vector<std::string> wheel = {"Anzeige der Farbwerte"};
  // Each marker's field is made before its ring.
  for (int i = 1; i <= 5; ++i) {
    wheel.push_back("Farbwert Marker " + std::to_string(i));
    wheel.push_back("Marker " + std::to_string(i));
  }
  EXPECT_EQ(names(Accessible(App->WheelPanel)), wheel);
}

// The wheel panel is called by the wheel it shows.
TEST_F(Accessibility, TheWheelIsNamedForTheWheelItShows) {
  EXPECT_EQ(Name(App->WheelPanel), "Munsell");
  const char* names[] = {"Munsell", "Itten", "Küppers"};
  for (const std::size_t w : {2u, 1u, 0u}) {
    Click(App->WheelButtons[w]);
    EXPECT_EQ(Name(App->WheelPanel), names[w]);
  }
}

TEST_F(Accessibility, EveryUserSelectionOfARadioButtonIsOneAction) {
  struct Case {
    const char* What;
    std::function<void()> Do;
    std::vector<const Gadget*> Actions;
  };
  Gadget* const munsell = App->WheelButtons[0];
  Gadget* const itten = App->WheelButtons[1];
  const Case cases[] = {
      {"a click on another button", [&] { Click(itten); }, {itten}},
      {"a click on the selected button", [&] { Click(munsell); }, {munsell}},
      {"the arrow key down",
       [&] {
         Focus(munsell);
         Key(Qt::Key_Down);
       },
       {itten}},
      {"the arrow key right, with no button to the right",
       [&] {
         Focus(munsell);
         Key(Qt::Key_Right);
       },
       {}},
      {"the space bar on the selected button",
       [&] {
         Focus(munsell);
         Key(Qt::Key_Space);
       },
       {munsell}},
      {"the accessibility interface's toggle",
       [&] { Accessible(itten)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); },
       {itten}},
      {"selecting from the program", [&] { SelectButton(itten, 1); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SelectButton(munsell, 1);
    SetPanelImage(App->WheelPanel, App->MunsellWheel.get(), 0);
    App->CurrentWheel = App->MunsellWheel.get();
    Actions.clear();
    c.Do();
    ProcessPendingEvents();
    EXPECT_EQ(Actions, c.Actions);
  }
}

TEST_F(Accessibility, KeyboardSelectionsTakeEffectLikeClicks) {
  // Wheels: the arrow keys walk the group, and the wheel shown follows the selected button.
  Focus(App->WheelButtons[0]);
  Key(Qt::Key_Down);
  EXPECT_TRUE(Checked(App->WheelButtons[1]));
  EXPECT_EQ(App->CurrentWheel, App->IttenWheel.get());
  EXPECT_EQ(Marker(0).Color, App->IttenWheel->ReadPixel(190, 100));
  Key(Qt::Key_Down);
  EXPECT_TRUE(Checked(App->WheelButtons[2]));
  EXPECT_EQ(App->CurrentWheel, App->KueppersWheel.get());
  Key(Qt::Key_Up);
  EXPECT_TRUE(Checked(App->WheelButtons[1]));
  EXPECT_EQ(App->CurrentWheel, App->IttenWheel.get());

  // Harmonies: one step down shows the three-colour scheme.
  Focus(App->HarmonyButtons[0]);
  Key(Qt::Key_Down);
  EXPECT_TRUE(Checked(App->HarmonyButtons[1]));
  EXPECT_TRUE(GadgetShown(Marker(2).Selector));

  // Readouts: "Web" turns the texts into hex codes at once.
  Focus(App->ModeButtons[0]);
  Key(Qt::Key_Down);
  EXPECT_TRUE(Checked(App->ModeButtons[1]));
  EXPECT_EQ(App->DisplayMode, 1);
  EXPECT_EQ(GadgetText(Marker(0).TextField), HexCode(Marker(0).Color));

  // In every group the selected button is the one whose action the window shows.
  EXPECT_TRUE(Checked(App->WheelButtons[1]) && App->CurrentWheel == App->IttenWheel.get());
}
