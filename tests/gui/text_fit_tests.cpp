// SPDX-License-Identifier: MIT
// Every fixed text shows whole in its gadget, beside the radio button's mark where there is one,
// and every readout shows whole in a marker's field, at the platform's default font and at larger
// ones: the window's font is made as small as that needs, and no smaller.

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <string>

#include "gadget_layout.h"
#include "qt_running_app.h"

namespace {

// The default font's pixel size for a run, 0 for the platform's own.
class TextFit : public QtRunningApp, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    StartToolkit();
    Default = QApplication::font();
    if (GetParam() != 0) {
      QFont font = Default;
      font.setPixelSize(GetParam());
      QApplication::setFont(font);
    }
    QtRunningApp::SetUp();
  }
  void TearDown() override {
    QtRunningApp::TearDown();
    QApplication::setFont(Default);
  }

  // The columns of a field's picture where the text is drawn, inside its frame.
  static std::pair<int, int> InkColumns(QLineEdit* field, const QString& text) {
    field->setText(text);
    const QImage picture = field->grab().toImage();
    const QRgb base = field->palette().color(QPalette::Base).rgb();
    int first = field->width(), last = -1;
    for (int x = 1; x < field->width() - 1; ++x)
      for (int y = 1; y < field->height() - 1; ++y)
        if (picture.pixel(x, y) != base) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return {first, last};
  }

  QFont Default;
};

}  // namespace

TEST_P(TextFit, FixedTextsShowWholeBesideTheirMarks) {
  std::vector<const Gadget*> gadgets;
  for (QWidget* widget : Window()->findChildren<QWidget*>())
    if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QLabel*>(widget)) gadgets.push_back(GadgetOf(widget));
  ASSERT_EQ(gadgets.size(), 14u);
  for (const Gadget* gadget : gadgets) {
    QWidget* widget = WidgetOf(gadget);
    const QString text = QString::fromStdString(GadgetText(gadget));
    SCOPED_TRACE(text.toStdString());
    // "Komplement." reaches past its group's edge, which cuts it there on purpose.
    if (widget->x() + widget->width() > widget->parentWidget()->width()) {
      EXPECT_EQ(text, "Komplement.");
      continue;
    }
    int room = widget->width();
    if (auto* button = qobject_cast<QRadioButton*>(widget)) {
      QStyleOptionButton option;
      option.initFrom(button);
      room = button->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, button).width();
    }
    EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(text), room);
  }
}

TEST_P(TextFit, EveryReadoutShowsWholeInsideTheFieldsFrame) {
  Click(App->ModeButtons[1]);
  QLineEdit* field = AwakeField(App->Markers[0]->TextField);
  ASSERT_EQ(field->size(), QSize(48, 18));
  for (const char digit : std::string("0123456789abcdef")) {
    for (const int length : {6, 3}) {
      if (length == 3 && digit > '9') continue;
      const QString text(length, QChar(digit));
      SCOPED_TRACE(text.toStdString());
      const auto [first, last] = InkColumns(field, text);
      // Not scrolled: the text starts where a single digit does, and ends with room to spare.
      EXPECT_EQ(first, InkColumns(field, QString(QChar(digit))).first);
      EXPECT_GE(first, 2);
      EXPECT_LE(last, field->width() - 3);
    }
  }
}

TEST_P(TextFit, TheFontIsTheLargestThatFitsAndNeverLargerThanTheDefault) {
  const QFont shown = Window()->font();
  EXPECT_EQ(shown.family(), QApplication::font().family());
  const int pixels = QFontInfo(shown).pixelSize();
  const int defaultPixels = QFontInfo(QApplication::font()).pixelSize();
  EXPECT_LE(pixels, defaultPixels);
  if (pixels == defaultPixels) return;
  // One pixel larger, some text no longer fits: "Hue" beside its mark is the narrowest room.
  QFont larger = shown;
  larger.setPixelSize(pixels + 1);
  auto* hue = qobject_cast<QRadioButton*>(Widget(App->ModeButtons[0]));
  QStyleOptionButton option;
  option.initFrom(hue);
  const int hueRoom = hue->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, hue).width();
  const int codeRoom = 48 - 2 - 4;  // the frame, and the field's own margins
  const bool hueFits = QFontMetrics(larger).horizontalAdvance("Hue") <= hueRoom;
  int widestCode = 0;
  for (const char digit : std::string("0123456789abcdef"))
    widestCode = std::max(widestCode, QFontMetrics(larger).horizontalAdvance(QString(6, QChar(digit))));
  EXPECT_FALSE(hueFits && widestCode <= codeRoom && QFontMetrics(larger).horizontalAdvance("Farbharmonie:") <= 80);
}

TEST_P(TextFit, ADefaultThatFitsStaysAsItIs) {
  if (GetParam() != 8) GTEST_SKIP() << "for the small default only";
  EXPECT_EQ(QFontInfo(Window()->font()).pixelSize(), 8);
}

// The platform's own default, then 12 pt and 16 pt at 96 dpi, and a small default that fits.
INSTANTIATE_TEST_SUITE_P(Defaults, TextFit, ::testing::Values(0, 16, 21, 8));
