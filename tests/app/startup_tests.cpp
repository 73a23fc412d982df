// SPDX-License-Identifier: MIT
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <string>
#include <vector>

#include "gadget_layout.h"
#include "harmony_schemes.h"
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

std::string KindOf(const QWidget* widget) {
  if (widget->isWindow()) return "window";
  if (qobject_cast<const QRadioButton*>(widget)) return "button";
  if (qobject_cast<const QLabel*>(widget)) return "label";
  if (qobject_cast<const QLineEdit*>(widget)) return "field";
  return "panel";
}

// Child widgets from the topmost down.
std::vector<QWidget*> TopmostFirst(const QWidget* parent) {
  std::vector<QWidget*> children;
  const QObjectList& objects = parent->children();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (auto* widget = qobject_cast<QWidget*>(*it)) children.push_back(widget);
  return children;
}

// The gadgets in creation order: among siblings the earlier one lies above, so walking each
// parent's children from the topmost down, depth first, in the order the rows were created.
void CreationOrder(QWidget* widget, std::vector<QWidget*>& out) {
  out.push_back(widget);
  for (QWidget* child : TopmostFirst(widget)) CreationOrder(child, out);
}

}  // namespace

using StartUp_ = RunningApp;

TEST_F(StartUp_, GadgetTreeFollowsTheLayout) {
  std::vector<QWidget*> all;
  CreationOrder(Window(), all);
  // Depth first gives the window's children with their subtrees; reorder by row numbers.
  std::vector<QWidget*> rows(std::size(Layout) + 1, nullptr);
  rows[1] = Window();
  rows[2] = WidgetOf(App->WheelPanel);
  for (std::size_t i = 0; i < 3; ++i) rows[5 + i] = WidgetOf(App->WheelButtons[i]);
  for (std::size_t i = 0; i < 7; ++i) rows[10 + i] = WidgetOf(App->HarmonyButtons[i]);
  for (std::size_t i = 0; i < 2; ++i) rows[18 + i] = WidgetOf(App->ModeButtons[i]);
  rows[4] = rows[5]->parentWidget();
  rows[9] = rows[10]->parentWidget();
  rows[17] = rows[18]->parentWidget();
  const std::vector<QWidget*> windowChildren = TopmostFirst(Window());
  ASSERT_EQ(windowChildren.size(), 5u);
  rows[3] = windowChildren[1];
  rows[8] = windowChildren[3];

  for (std::size_t n = 1; n < rows.size(); ++n) {
    const Expected& want = Layout[n - 1];
    SCOPED_TRACE("row " + std::to_string(n) + " " + want.Text);
    QWidget* widget = rows[n];
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(KindOf(widget), want.Kind);
    EXPECT_EQ(widget->parentWidget(), want.Parent == 0 ? nullptr : rows[static_cast<std::size_t>(want.Parent)]);
    EXPECT_EQ(widget->geometry(), QRect(want.X, want.Y, want.Width, want.Height));
    EXPECT_EQ(GadgetText(GadgetOf(widget)), want.Text);
    EXPECT_FALSE(widget->isHidden());
  }
  // Labels show an ampersand as it is.
  EXPECT_EQ(qobject_cast<QLabel*>(rows[3])->textFormat(), Qt::PlainText);
  // The window's children, topmost first, are those created first.
  EXPECT_EQ(windowChildren, (std::vector<QWidget*>{rows[2], rows[3], rows[4], rows[8], rows[9]}));
}

TEST_F(StartUp_, EarlierSiblingsLieAbove) {
  // The wheel panel holds the mode group, then the markers' ten gadgets in creation order.
  const std::vector<QWidget*> children = TopmostFirst(WidgetOf(App->WheelPanel));
  ASSERT_EQ(children.size(), 11u);
  EXPECT_EQ(children[0], WidgetOf(App->ModeButtons[0])->parentWidget());
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(children[1 + 2 * i], WidgetOf(App->Markers[i]->TextField));
    EXPECT_EQ(children[2 + 2 * i], WidgetOf(App->Markers[i]->Selector));
  }
  for (const auto& group : {App->WheelButtons.data(), App->HarmonyButtons.data()}) {
    const std::vector<QWidget*> buttons = TopmostFirst(WidgetOf(group[0])->parentWidget());
    EXPECT_EQ(buttons[0], WidgetOf(group[0]));
    EXPECT_EQ(buttons[1], WidgetOf(group[1]));
  }
}

TEST_F(StartUp_, FirstButtonOfEachGroupIsSelectedAndOnlyTheModeButtonsHaveTooltips) {
  auto checked = [](const Gadget* button) { return qobject_cast<QRadioButton*>(WidgetOf(button))->isChecked(); };
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(checked(App->WheelButtons[i]), i == 0);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(checked(App->HarmonyButtons[i]), i == 0);
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(checked(App->ModeButtons[i]), i == 0);

  std::vector<QString> tooltips;
  for (QWidget* widget : Window()->findChildren<QWidget*>())
    if (!widget->toolTip().isEmpty()) tooltips.push_back(widget->toolTip());
  EXPECT_EQ(tooltips.size(), 2u);
  EXPECT_EQ(Widget(App->ModeButtons[0])->toolTip(), "Zeigt die Farbwerte als Farbton (Hue) an.");
  EXPECT_EQ(Widget(App->ModeButtons[1])->toolTip(), "Zeigt die Farbwerte als Hex-Farbcodes an.");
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
  EXPECT_EQ(Window()->geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(Window()->minimumSize(), QSize(300, 200));
  EXPECT_EQ(Window()->maximumSize(), QSize(300, 200));
  EXPECT_EQ(Window()->windowTitle(), "Zirkelton");
  const Qt::WindowFlags flags = Window()->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Window()->isVisible());
}

TEST_F(StartUp_, ReportsNoActionAndCloseOnlyPostsAnEvent) {
  EXPECT_TRUE(StartUpEvents.empty());
  SetEventHandler(nullptr);

  // The close box asks; the window stays open until the program ends the process.
  EXPECT_FALSE(Window()->close());
  EXPECT_TRUE(Window()->isVisible());
  const std::vector<Event> events = TakeQueuedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Id, WindowClose);
  EXPECT_EQ(events[0].Source, App->MainWindow);
}

TEST_F(StartUp_, PictureShowsTheWheelOverTheButtonFace) {
  const QImage picture = Picture();
  const QRgb face = Window()->palette().color(QPalette::Button).rgb();
  const Pixmap& wheel = *App->MunsellWheel;
  // Transparent corners show the button face.
  for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 199), QPoint(199, 199)}) {
    ASSERT_EQ(wheel.ReadPixel(corner.x(), corner.y()) >> 24, 0u);
    EXPECT_EQ(picture.pixel(corner), face);
  }
  // Opaque pixels away from the gadgets are the wheel's own colour.
  for (const QPoint point : {QPoint(100, 20), QPoint(40, 40), QPoint(160, 160), QPoint(100, 170), QPoint(60, 140)}) {
    SCOPED_TRACE(point.x() * 1000 + point.y());
    const std::uint32_t pixel = wheel.ReadPixel(point.x(), point.y());
    ASSERT_EQ(pixel >> 24, 0xFFu);
    EXPECT_EQ(picture.pixel(point), 0xFF000000u | pixel);
  }
  // The rim blends: at partial alpha each channel lies between the face and the wheel.
  int blended = 0;
  for (int x = 0; x < 200; ++x) {
    const std::uint32_t pixel = wheel.ReadPixel(x, 2);
    const unsigned alpha = pixel >> 24;
    if (alpha == 0 || alpha == 255) continue;
    ++blended;
    const QRgb shown = picture.pixel(x, 2);
    for (int shift : {16, 8, 0}) {
      const int source = static_cast<int>(pixel >> shift & 255), back = static_cast<int>(face >> shift & 255);
      const int got = static_cast<int>(shown >> shift & 255);
      EXPECT_GE(got, std::min(source, back) - 1);
      EXPECT_LE(got, std::max(source, back) + 1);
    }
  }
  EXPECT_GT(blended, 0);
}

TEST_F(StartUp_, KomplementIsClippedToItsGroup) {
  const QImage picture = Picture();
  const QRgb face = Window()->palette().color(QPalette::Button).rgb();
  QWidget* komplement = Widget(App->HarmonyButtons[0]);
  EXPECT_EQ(komplement->width(), 90);
  EXPECT_EQ(komplement->parentWidget()->width(), 80);
  // The text reaches past x 290 but is cut there: nothing is drawn from 290 to the window's edge.
  bool textBefore = false;
  for (int y = 88; y < 104; ++y) {
    for (int x = 290; x < 300; ++x) EXPECT_EQ(picture.pixel(x, y), face) << x << "," << y;
    for (int x = 280; x < 290; ++x) textBefore = textBefore || picture.pixel(x, y) != face;
  }
  EXPECT_TRUE(textBefore);
}
