// SPDX-License-Identifier: MIT
#include <string>
#include <vector>

#include "gadget_layout.h"
#include "harmony_schemes.h"
#include "pixel_channels.h"
#include "running_app.h"

namespace {

struct Expected {
  const char* Kind;
  int Parent;  // row number, as in the layout: 1 the window, 2 the wheel panel
  int X, Y, Width, Height;
  const char* Text;
};

// The main window's gadgets, in the order of creation, numbered from 1.
const Expected Layout[] = {
    {"window", 0, 100, 100, 300, 200, "Zirkelton"},
    {"panel", 1, 0, 0, 200, 200, ""},
    {"label", 1, 205, 0, 80, 16, "Farbkreis:"},
    {"panel", 1, 210, 16, 100, 48, ""},
    {"button", 4, 0, 0, 80, 16, "Munsell"},
    {"button", 4, 0, 16, 80, 16, "Itten"},
    {"button", 4, 0, 32, 80, 16, "Küppers"},
    {"label", 1, 205, 72, 80, 16, "Farbharmonie:"},
    {"panel", 1, 210, 88, 80, 112, ""},
    {"button", 9, 0, 0, 90, 16, "Komplement."},
    {"button", 9, 0, 16, 80, 16, "3 Farben"},
    {"button", 9, 0, 32, 80, 16, "1-2"},
    {"button", 9, 0, 48, 80, 16, "1-3"},
    {"button", 9, 0, 64, 80, 16, "1-3 nah"},
    {"button", 9, 0, 80, 80, 16, "3-2"},
    {"button", 9, 0, 96, 80, 16, "3-2 nah"},
    {"panel", 2, 80, 84, 45, 32, ""},
    {"button", 17, 0, 0, 40, 16, "Hue"},
    {"button", 17, 0, 16, 45, 16, "Web"},
};

// The gadgets in creation order: among siblings the earlier one lies above, so walking each
// parent's children from the topmost down, depth first, in the order the rows were created.
void CreationOrder(Gadget* gadget, std::vector<Gadget*>& out) {
  out.push_back(gadget);
  for (Gadget* child : Children(gadget))
    if (child != nullptr) CreationOrder(child, out);
}

}  // namespace

using StartUp_ = RunningApp;

TEST_F(StartUp_, GadgetTreeFollowsTheLayout) {
  std::vector<Gadget*> all;
  CreationOrder(App->MainWindow, all);
  // Depth first gives the window's children with their subtrees; reorder by row numbers.
  std::vector<Gadget*> rows(std::size(Layout) + 1, nullptr);
  rows[1] = App->MainWindow;
  rows[2] = App->WheelPanel;
  for (std::size_t i = 0; i < 3; ++i) rows[5 + i] = App->WheelButtons[i];
  for (std::size_t i = 0; i < 7; ++i) rows[10 + i] = App->HarmonyButtons[i];
  for (std::size_t i = 0; i < 2; ++i) rows[18 + i] = App->ModeButtons[i];
  rows[4] = GadgetParent(rows[5]);
  rows[9] = GadgetParent(rows[10]);
  rows[17] = GadgetParent(rows[18]);
  const std::vector<Gadget*> windowChildren = Children(App->MainWindow);
  ASSERT_EQ(windowChildren.size(), 5u);
  rows[3] = windowChildren[1];
  rows[8] = windowChildren[3];

  for (std::size_t n = 1; n < rows.size(); ++n) {
    const Expected& want = Layout[n - 1];
    SCOPED_TRACE("row " + std::to_string(n) + " " + want.Text);
    Gadget* gadget = rows[n];
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(Kind(gadget), want.Kind);
    EXPECT_EQ(GadgetParent(gadget), want.Parent == 0 ? nullptr : rows[static_cast<std::size_t>(want.Parent)]);
    EXPECT_EQ(GadgetShape(gadget), (GadgetRect{want.X, want.Y, want.Width, want.Height}));
    EXPECT_EQ(GadgetText(gadget), want.Text);
    EXPECT_TRUE(GadgetShown(gadget));
  }
  // Labels show an ampersand as it is.
  EXPECT_TRUE(ShowsTextAsIs(rows[3]));
  EXPECT_TRUE(ShowsTextAsIs(rows[8]));
  // The window's children, topmost first, are those created first.
  EXPECT_EQ(windowChildren, (std::vector<Gadget*>{rows[2], rows[3], rows[4], rows[8], rows[9]}));
}

TEST_F(StartUp_, EarlierSiblingsLieAbove) {
  // The wheel panel holds the mode group, then the markers' fields in creation order; beneath
  // them its surface draws the rings, the first marker's on top. A ring never reaches a field.
  const std::vector<Gadget*> children = Children(App->WheelPanel);
  ASSERT_EQ(children.size(), 11u);
  EXPECT_EQ(children[0], GadgetParent(App->ModeButtons[0]));
  for (std::size_t i = 0; i < App->Markers.size(); ++i) {
    EXPECT_EQ(children[1 + i], App->Markers[i]->TextField);
    EXPECT_EQ(children[6 + i], App->Markers[i]->Selector);
  }
  for (const auto& group : {App->WheelButtons.data(), App->HarmonyButtons.data()}) {
    const std::vector<Gadget*> buttons = Children(GadgetParent(group[0]));
    EXPECT_EQ(buttons[0], group[0]);
    EXPECT_EQ(buttons[1], group[1]);
  }
}

TEST_F(StartUp_, FirstButtonOfEachGroupIsSelectedAndOnlyTheModeButtonsHaveTooltips) {
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Checked(App->WheelButtons[i]), i == 0);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(Checked(App->HarmonyButtons[i]), i == 0);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(Checked(App->ModeButtons[i]), i == 0);

  std::vector<Gadget*> all;
  CreationOrder(App->MainWindow, all);
  std::vector<std::string> tooltips;
  for (const Gadget* gadget : all)
    if (!Tooltip(gadget).empty()) tooltips.push_back(Tooltip(gadget));
  EXPECT_EQ(tooltips.size(), 2u);
  EXPECT_EQ(Tooltip(App->ModeButtons[0]), "Zeigt die Farbwerte als Farbton (Hue) an.");
  EXPECT_EQ(Tooltip(App->ModeButtons[1]), "Zeigt die Farbwerte als Hex-Farbcodes an.");
}

TEST_F(StartUp_, StateAfterStartUp) {
  EXPECT_EQ(App->CurrentWheel, App->MunsellWheel.get());
  EXPECT_EQ(App->DisplayMode, 0);
  EXPECT_EQ(App->DraggedMarker, -1);
  EXPECT_EQ(App->BaseAngle, 0);
  ASSERT_NE(App->ColorConverter, nullptr);
  ASSERT_NE(App->SelectorPixmap, nullptr);
  EXPECT_EQ(App->SelectorPixmap->Width, 10);
  for (const auto* wheel : {App->MunsellWheel.get(), App->IttenWheel.get(), App->KueppersWheel.get()}) {
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->Width, 200);
  }
}

TEST_F(StartUp_, WindowHasAFixedClientAreaAndOnlyACloseBox) {
  EXPECT_EQ(GadgetShape(App->MainWindow), (GadgetRect{100, 100, 300, 200}));
  EXPECT_EQ(GadgetText(App->MainWindow), "Zirkelton");
  const WindowFrame frame = Frame(App->MainWindow);
  EXPECT_TRUE(frame.TitleBar);
  EXPECT_TRUE(frame.WindowMenu);
  EXPECT_TRUE(frame.CloseBox);
  EXPECT_FALSE(frame.MinimiseBox);
  EXPECT_FALSE(frame.MaximiseBox);
  EXPECT_TRUE(frame.FixedSize);
  EXPECT_TRUE(frame.Visible);
}

TEST_F(StartUp_, ReportsNoActionAndCloseOnlyPostsAnEvent) {
  EXPECT_TRUE(StartUpEvents.empty());
  SetEventHandler(nullptr);

  // The close box asks; the window stays open until the program ends the process.
  EXPECT_FALSE(CloseBox());
  EXPECT_TRUE(Frame(App->MainWindow).Visible);
  const std::vector<Event> events = TakeQueuedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Id, WindowClose);
  EXPECT_EQ(events[0].Source, App->MainWindow);
}

TEST_F(StartUp_, PictureShowsTheWheelOverTheButtonFace) {
  const WindowImage picture = Picture();
  const std::uint32_t face = ButtonFaceColour();
  const Pixmap& wheel = *App->MunsellWheel;
  // Transparent corners show the button face.
  for (const WindowPoint corner :
       {WindowPoint{0, 0}, WindowPoint{199, 0}, WindowPoint{0, 199}, WindowPoint{199, 199}}) {
    ASSERT_EQ(wheel.ReadPixel(corner.X, corner.Y) >> 24, 0u);
    EXPECT_EQ(picture.At(corner), face);
  }
  // Opaque pixels away from the gadgets are the wheel's own colour.
  for (const WindowPoint point : {WindowPoint{100, 20}, WindowPoint{40, 40}, WindowPoint{160, 160},
                                  WindowPoint{100, 170}, WindowPoint{60, 140}}) {
    SCOPED_TRACE(testing::Message() << "at (" << point.X << ", " << point.Y << ")");
    const std::uint32_t pixel = wheel.ReadPixel(point.X, point.Y);
    ASSERT_EQ(pixel >> 24, 0xFFu);
    EXPECT_EQ(picture.At(point), 0xFF000000u | pixel);
  }
  // The rim blends: at partial alpha each channel lies between the face and the wheel.
  int blended = 0;
  for (int x = 0; x < 200; ++x) {
    const std::uint32_t pixel = wheel.ReadPixel(x, 2);
    const unsigned alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255) continue;
    ++blended;
    const std::uint32_t shown = picture.At(x, 2);
    for (int shift : {16, 8, 0}) {
      const int source = Channel(pixel, shift), back = Channel(face, shift);
      const int got = Channel(shown, shift);
      EXPECT_GE(got, std::min(source, back) - 1);
      EXPECT_LE(got, std::max(source, back) + 1);
    }
  }
  EXPECT_GT(blended, 0);
}

TEST_F(StartUp_, KomplementIsClippedToItsGroup) {
  const WindowImage picture = Picture();
  const std::uint32_t face = ButtonFaceColour();
  EXPECT_EQ(GadgetShape(App->HarmonyButtons[0]).Width, 90);
  EXPECT_EQ(GadgetShape(GadgetParent(App->HarmonyButtons[0])).Width, 80);
  // The text reaches past x 290 but is cut there: nothing is drawn from 290 to the window's edge.
  bool textBefore = false;
  for (int y = 88; y < 104; ++y) {
    for (int x = 290; x < 300; ++x) EXPECT_EQ(picture.At(x, y), face) << x << "," << y;
    for (int x = 280; x < 290; ++x) textBefore = textBefore || picture.At(x, y) != face;
  }
  EXPECT_TRUE(textBefore);
}
