// SPDX-License-Identifier: MIT
// The program on screens with more device pixels than pixels. CTest runs these tests once at one
// device pixel to a pixel and again at the ratios 1.25, 1.5 and 2, set both by Qt's scale factor
// and by the offscreen platform's screen configuration; ZIRKELTON_TEST_RATIO names the ratio.

#include <QBackingStore>
#include <QCursor>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
// qt_handleMouseEvent: Qt's own entry for window-system mouse input, which QTest's functions use
// with whole points.
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "circle_point.h"
#include "gadget_layout.h"
#include "qt_running_app.h"

namespace {

qreal AskedRatio() {
  const char* ratio = std::getenv("ZIRKELTON_TEST_RATIO");
  return ratio != nullptr ? std::strtod(ratio, nullptr) : 1.0;
}

int Channel(QRgb c, int i) { return static_cast<int>((c >> (16 - 8 * i)) & 0xFF); }

int LargestChannelDifference(QRgb a, QRgb b) {
  int largest = 0;
  for (int i = 0; i < 3; ++i) largest = std::max(largest, std::abs(Channel(a, i) - Channel(b, i)));
  return largest;
}

class HiDpi : public QtRunningApp {
 protected:
  void SetUp() override {
    QtRunningApp::SetUp();
    Ratio = Window()->devicePixelRatio();
  }

  // Input at a point between whole pixels, as a scaled screen delivers it.
  void Send(QEvent::Type type, QPointF point, Qt::MouseButton button = Qt::NoButton) {
    if (type == QEvent::MouseButtonPress) Buttons |= button;
    if (type == QEvent::MouseButtonRelease) Buttons &= ~Qt::MouseButtons(button);
    Timestamp += 1000;  // far apart: never a double click
    qt_handleMouseEvent(Handle(), point, Window()->mapToGlobal(QPointF(0, 0)) + point, Buttons, button, type,
                        Qt::NoModifier, Timestamp);
    ProcessPendingEvents();
  }

  // The picture in device pixels.
  QImage DevicePicture() const { return Window()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  qreal Ratio = 1;
  Qt::MouseButtons Buttons;
  int Timestamp = 0;
};

// A device pixel's centre in pixels.
QPointF DeviceCentre(int i, int j, qreal ratio) { return {(i + 0.5) / ratio, (j + 0.5) / ratio}; }

}  // namespace

TEST_F(HiDpi, TheScreenHasTheRatioAsked) {
  EXPECT_DOUBLE_EQ(Ratio, AskedRatio());
  EXPECT_EQ(DevicePicture().size(), QSize(qRound(300 * Ratio), qRound(200 * Ratio)));
}

TEST_F(HiDpi, LayoutStaysTheSameInPixels) {
  EXPECT_EQ(Window()->geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(Window()->size(), QSize(300, 200));
  EXPECT_EQ(GadgetShape(App->WheelPanel), (GadgetRect{0, 0, 200, 200}));
  std::vector<GadgetRect> buttons;
  for (Gadget* b : App->WheelButtons) buttons.push_back(GadgetShape(b));
  for (Gadget* b : App->HarmonyButtons) buttons.push_back(GadgetShape(b));
  for (Gadget* b : App->ModeButtons) buttons.push_back(GadgetShape(b));
  std::vector<GadgetRect> laidOut;
  for (const LayoutRow& row : GadgetLayout)
    if (row.Kind == GadgetKind::Button) laidOut.push_back({row.X, row.Y, row.Width, row.Height});
  EXPECT_EQ(buttons, laidOut);
  for (const Gadget* b : {App->WheelButtons[0], App->HarmonyButtons[0], App->ModeButtons[0]}) {
    const LayoutRow* group = nullptr;
    for (const LayoutRow& row : GadgetLayout)
      if (row.Number == (b == App->WheelButtons[0]     ? WheelGroupNumber
                         : b == App->HarmonyButtons[0] ? HarmonyGroupNumber
                                                       : ModeGroupNumber))
        group = &row;
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(WidgetOf(b)->parentWidget()->geometry(), QRect(group->X, group->Y, group->Width, group->Height));
  }
  // The start-up pair, and the pair after a drag, where they stand at one device pixel a pixel.
  EXPECT_EQ(GadgetShape(Marker(0).Selector), (GadgetRect{186, 96, 10, 10}));
  EXPECT_EQ(GadgetShape(Marker(0).TextField), (GadgetRect{130, 92, 48, 18}));
  EXPECT_EQ(GadgetShape(Marker(1).Selector), (GadgetRect{6, 96, 10, 10}));
  EXPECT_EQ(GadgetShape(Marker(1).TextField), (GadgetRect{24, 92, 48, 18}));
  Press(Ring(0));
  MoveTo(Wheel(100, 170));
  Release(Wheel(100, 170));
  EXPECT_EQ(GadgetShape(Marker(0).Selector), (GadgetRect{96, 186, 10, 10}));
  EXPECT_EQ(GadgetShape(Marker(0).TextField), (GadgetRect{77, 145, 48, 18}));
}

TEST_F(HiDpi, PointerPositionsAreFlooredToWholePixelsBeforeRouting) {
  // Ring 0 covers columns 186 to 195: 195.9 lies on it, though it rounds to 196, beside it.
  Send(QEvent::MouseMove, {195.9, 100.6});
  EXPECT_EQ(Pointer(), HandPointer);
  ASSERT_FALSE(Seen.empty());
  EXPECT_EQ(Seen.back().Source, Marker(0).Selector);
  EXPECT_EQ(Seen.back().X, 9);  // 195 - 186
  EXPECT_EQ(Seen.back().Y, 4);  // 100 - 96
  Send(QEvent::MouseMove, {196.1, 100.6});
  EXPECT_EQ(Pointer(), DefaultPointer);

  Send(QEvent::MouseButtonPress, {190.7, 100.2}, Qt::LeftButton);
  ASSERT_EQ(App->DraggedMarker, 0);
  struct Case {
    QPointF Point;
    int X, Y, BaseAngle;
  };
  const Case cases[] = {
      // Floored (150, 120) gives 21; unfloored it would be 22.
      {{150.67, 120.67}, 150, 120, 21},
      // The centre of a device pixel, wherever it falls at this ratio.
      {DeviceCentre(qRound(150 * Ratio), qRound(150 * Ratio), Ratio), 150, 150, 45},
      {{25.99, 70.01}, 25, 70, 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Point.x()) + "," + std::to_string(c.Point.y()));
    Seen.clear();
    Send(QEvent::MouseMove, c.Point);
    // The first move from the ring is preceded by its leave and the wheel's enter.
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back().Id, MouseMove);
    EXPECT_EQ(Seen.back().Source, App->WheelPanel);
    EXPECT_EQ(Seen.back().X, c.X);
    EXPECT_EQ(Seen.back().Y, c.Y);
    EXPECT_EQ(App->BaseAngle, c.BaseAngle);
  }
  // Another position within the same pixel is no move.
  Seen.clear();
  Send(QEvent::MouseMove, {25.01, 70.99});
  EXPECT_TRUE(Seen.empty());
  Send(QEvent::MouseButtonRelease, {25.01, 70.99}, Qt::LeftButton);
  EXPECT_EQ(App->DraggedMarker, -1);

  // The wheel panel's own capture reports positions outside it: floored toward minus infinity,
  // not truncated toward zero.
  Send(QEvent::MouseButtonPress, {150.5, 150.5}, Qt::LeftButton);
  const struct {
    QPointF Point;
    int X, Y;
  } outside[] = {{{-0.4, 100.5}, -1, 100}, {{99.5, -0.25}, 99, -1}, {{-1.5, -2.5}, -2, -3}};
  for (const auto& c : outside) {
    Seen.clear();
    Send(QEvent::MouseMove, c.Point);
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Source, App->WheelPanel);
    EXPECT_EQ(Seen[0].X, c.X);
    EXPECT_EQ(Seen[0].Y, c.Y);
  }
  Send(QEvent::MouseButtonRelease, {-1.5, -2.5}, Qt::LeftButton);
  EXPECT_EQ(App->BaseAngle, 201) << "no drag: the wheel's own capture turns nothing";
}

TEST_F(HiDpi, WheelRimIsCrispAtEveryRatio) {
  // Down the column through the wheel's centre, from the window's top edge: the button face, the
  // rim, then the wheel. At one device pixel a pixel the rim's ramp spans two or three pixels; on
  // finer screens it takes at most two device pixels.
  const QImage picture = DevicePicture();
  const QRgb face = Window()->palette().color(QPalette::Button).rgb();
  const int column = static_cast<int>(100.5 * Ratio);
  const QRgb inside = picture.pixel(column, static_cast<int>(20 * Ratio));
  int blended = 0;
  for (int j = 0; j < static_cast<int>(20 * Ratio); ++j) {
    const QRgb shown = picture.pixel(column, j);
    if (LargestChannelDifference(shown, face) > 2 && LargestChannelDifference(shown, inside) > 16) ++blended;
  }
  if (Ratio == 1) {
    EXPECT_GE(blended, 2);
  } else {
    EXPECT_LE(blended, 2);
  }
}

TEST_F(HiDpi, ARingsMiddleShowsTheColourItsFieldReadsOut) {
  const QImage picture = DevicePicture();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const GadgetRect ring = GadgetShape(Marker(i).Selector);
    // The device pixels whose middles lie in the sampled pixel, the ring's (4, 4).
    const int left = static_cast<int>(std::ceil((ring.X + 4) * Ratio - 0.5)),
              top = static_cast<int>(std::ceil((ring.Y + 4) * Ratio - 0.5));
    const int right = static_cast<int>(std::ceil((ring.X + 5) * Ratio - 0.5)),
              bottom = static_cast<int>(std::ceil((ring.Y + 5) * Ratio - 0.5));
    ASSERT_LT(left, right);
    const QRgb read = 0xFF000000u | Marker(i).Color;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        // Exact where the finer picture is drawn as it is; scaled smoothly by a fraction otherwise.
        if (Ratio == 1 || Ratio == 2) EXPECT_EQ(picture.pixel(x, y), read) << x << "," << y;
        else EXPECT_LE(LargestChannelDifference(picture.pixel(x, y), read), 3) << x << "," << y;
      }
    }
  }
}

TEST_F(HiDpi, RingsShowTheirFinerPicture) {
  // A doubled image repeats each pixel over the device pixels it covers; the finer picture does
  // not: on the ring's line, device pixels of one pixel differ.
  // At a fractional ratio a pixel covers too few whole device pixels to tell.
  if (Ratio != std::floor(Ratio) || Ratio == 1) GTEST_SKIP() << "needs a whole ratio above 1";
  const QImage picture = DevicePicture();
  const GadgetRect ring = GadgetShape(Marker(0).Selector);
  int uneven = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const int left = static_cast<int>(std::ceil((ring.X + x) * Ratio)),
                right = static_cast<int>(std::floor((ring.X + x + 1) * Ratio));
      const int top = static_cast<int>(std::ceil((ring.Y + y) * Ratio)),
                bottom = static_cast<int>(std::floor((ring.Y + y + 1) * Ratio));
      if (right - left < 1 || bottom - top < 1) continue;
      int darkest = 255, lightest = 0;
      for (int j = top; j < bottom; ++j) {
        for (int i = left; i < right; ++i) {
          darkest = std::min(darkest, qGray(picture.pixel(i, j)));
          lightest = std::max(lightest, qGray(picture.pixel(i, j)));
        }
      }
      uneven += lightest - darkest > 40;
    }
  }
  EXPECT_GE(uneven, 8);
}

TEST_F(HiDpi, ScreenShowsWhatAFreshPaintShowsAfterADrag) {
  // Every ring repaint cleans its old place on the screen, also where a pixel's edges fall between
  // device pixels.
  Press(Ring(0));
  for (int angle = 0; angle <= 90; angle += 3) {
    const QPointF point(100 + 80 * std::cos(angle * std::numbers::pi / 180),
                        100 + 80 * std::sin(angle * std::numbers::pi / 180));
    Send(QEvent::MouseMove, point);
  }
  Release(Wheel(150, 150));
  ProcessPendingEvents();
  const QImage shown = Screen();
  Window()->repaint();
  ProcessPendingEvents();
  const QImage fresh = Screen();
  // The platform's own screen configuration keeps its store at one pixel a pixel; Qt's scale
  // factor gives it device pixels.
  ASSERT_FALSE(shown.isNull());
  ASSERT_EQ(fresh.size(), shown.size());
  const qreal scale = shown.width() / 300.0;
  // What was flushed to the screen is the picture, ring 0 at its new place.
  const GadgetRect ring = GadgetShape(Marker(0).Selector);
  ASSERT_EQ(ring, (GadgetRect{159, 159, 10, 10}));
  EXPECT_LT(qGray(shown.pixel(static_cast<int>(159.5 * scale), static_cast<int>(164.5 * scale))), 40)
      << "the ring's left stroke";
  int differing = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != fresh.pixel(x, y);
  EXPECT_EQ(differing, 0);
}
