// SPDX-License-Identifier: MIT
// How the window meets the desktop: active once shown, also without a window manager, so that a
// tooltip shows without a first click; and in a dark theme, the mode buttons' texts stay dark on
// the light wheel while the others follow the theme.

#include <QPalette>
#include <QRadioButton>
#include <QToolTip>

#include "qt_running_app.h"

namespace {

class Desktop : public QtRunningApp {};

// The darkest pixel in a gadget's text, as the window shows it.
int DarkestInk(const QImage& screen, const QRect& area) {
  int darkest = 255;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) darkest = std::min(darkest, qGray(screen.pixel(x, y)));
  return darkest;
}

}  // namespace

TEST_F(Desktop, TheWindowIsActiveOnceShownAndATooltipNeedsNoClick) {
  for (int i = 0; i < 50 && QApplication::activeWindow() != Window(); ++i) QTest::qWait(10);
  EXPECT_EQ(QApplication::activeWindow(), Window());
  QWidget* hue = Widget(App->ModeButtons[0]);
  MoveTo(hue->mapTo(Window(), QPoint(30, 8)));
  for (int i = 0; i < 200 && !QToolTip::isVisible(); ++i) QTest::qWait(10);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Zeigt die Farbwerte als Farbton (Hue) an.");
  QToolTip::hideText();
}

class DarkDesktop : public QtRunningApp {
 protected:
  void SetUp() override {
    StartToolkit();
    Light = QApplication::palette();
    QPalette dark(QColor(0x30, 0x30, 0x30));  // a dark button face, light texts
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);
    QtRunningApp::SetUp();
  }
  void TearDown() override {
    QtRunningApp::TearDown();
    QApplication::setPalette(Light);
  }
  QPalette Light;
};

TEST_F(DarkDesktop, TheModeButtonsKeepDarkTextOnTheWheel) {
  ProcessPendingEvents();
  const QImage screen = Screen();
  ASSERT_FALSE(screen.isNull());
  for (const Gadget* mode : App->ModeButtons) {
    QWidget* button = Widget(mode);
    EXPECT_LT(qGray(button->palette().color(QPalette::WindowText).rgb()), 64);
    // The text's ink, right of the mark, is dark on the screen.
    const QRect text(button->mapTo(Window(), QPoint(22, 3)), QSize(button->width() - 22, 10));
    EXPECT_LT(DarkestInk(screen, text), 64) << GadgetText(mode);
  }
  // Off the wheel, on the dark button face, the theme's light text stays.
  EXPECT_GT(qGray(Widget(App->WheelButtons[0])->palette().color(QPalette::WindowText).rgb()), 192);
}
