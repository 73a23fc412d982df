// SPDX-License-Identifier: MIT
// The backend's fast paths (a ring's repaint left to the one sync and flush per handled event,
// hidden fields' texts set when shown) paint what the toolkit's plain path paints,
// pixel for pixel; and after each handled move the screen already shows every ring at its place.
// A toolkit upgrade that breaks a fast path fails here.

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <string>
#include <vector>

#include "compositing.h"
#include "fast_paths.h"
#include "pixmap.h"
#include "qt_fast_paths.h"
#include "readouts.h"
#include "text_field.h"

#include "qt_running_app.h"

namespace {

class FastPaths : public QtRunningApp {
 protected:
  void TearDown() override {
    QtRunningApp::TearDown();
    SetFastPaths(true);
  }

  // The program afresh, painting by the fast paths or by the plain path.
  void Restart(bool fast) {
    QtRunningApp::TearDown();
    SetFastPaths(fast);
    QtRunningApp::SetUp();
  }

  struct Shot {
    std::string After;
    QImage Image;
  };

  // Wheels x modes x schemes x drag angles, through the toolkit's input path: the backing store
  // after each handled move, and a grab after each drag. With `againstGrab`, each move's backing
  // store is also checked against a grab of the window at that moment.
  std::vector<Shot> Sweep(bool againstGrab) {
    std::vector<Shot> pictures;
    const char* wheels[] = {"Munsell", "Itten", "Küppers"};
    for (std::size_t w = 0; w < App->WheelButtons.size(); ++w) {
      Click(App->WheelButtons[w]);
      for (std::size_t mode = 0; mode < App->ModeButtons.size(); ++mode) {
        Click(App->ModeButtons[mode]);
        for (int k = 0; k < 7; ++k) {
          Click(App->HarmonyButtons[static_cast<std::size_t>(k)]);
          const std::string at =
              std::string(wheels[w]) + ", mode " + std::to_string(mode) + ", scheme " + std::to_string(k);
          Press(Ring(0));
          for (int step = 0; step < 4; ++step) {
            const double a = (37 + 83 * step + 11 * k) * 3.14159265358979 / 180;
            MoveTo(Wheel(100 + static_cast<int>(85 * std::cos(a)), 100 + static_cast<int>(85 * std::sin(a))));
            // What the toolkit paints of its own accord (a button's hover) is painted on both paths first.
            ProcessPendingEvents();
            pictures.push_back({at + ", move " + std::to_string(step), Screen()});
            if (againstGrab) {
              EXPECT_EQ(FirstDifference(pictures.back().Image, Picture()), "") << pictures.back().After;
            }
          }
          Release(Ring(0));
          pictures.push_back({at + ", grab", Picture()});
        }
      }
    }
    return pictures;
  }

  static std::string FirstDifference(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    if (box.isNull()) return "";
    return "(" + std::to_string(box.x()) + ", " + std::to_string(box.y()) + ") " + std::to_string(box.width()) + "x" +
           std::to_string(box.height());
  }

  // The wheel over the button face, and the ring over that, each channel by the compositing formula.
  std::uint32_t WheelPixel(int x, int y) const {
    return SourceOver(Premultiplied(App->CurrentWheel->ReadPixel(x, y)),
                      Window()->palette().color(QPalette::Button).rgb());
  }
  std::uint32_t RingPixel(const TIndex& marker, int x, int y) const {
    const GadgetRect at = GadgetShape(marker.Selector);
    return SourceOver(Premultiplied(App->SelectorPixmap->ReadPixel(x, y)), WheelPixel(at.X + x, at.Y + y));
  }

  // Where `shown` differs from what every visible ring must show at its place, or "". On a finer
  // screen the rings show their finer pictures, so there `shown` is held against a fresh paint.
  std::string RingsOffTheirPlaces(const QImage& shown) const {
    if (shown.width() != 300) {
      const std::string where = FirstDifference(shown, Picture());
      return where.empty() ? "" : "a fresh paint differs in " + where;
    }
    for (const auto& marker : App->Markers) {
      if (!GadgetShown(marker->Selector)) continue;
      const GadgetRect at = GadgetShape(marker->Selector);
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
          if (shown.pixel(at.X + x, at.Y + y) != RingPixel(*marker, x, y))
            return "ring at (" + std::to_string(at.X) + ", " + std::to_string(at.Y) + "), pixel (" + std::to_string(x) +
                   ", " + std::to_string(y) + ")";
    }
    return "";
  }
};

}  // namespace

// On a real X server, against the toolkit's plain path. The offscreen platform gives no such
// reference: there, after a ring's repaint through the toolkit, its backing store lacks the mode
// box that a grab of the same moment shows. So on offscreen each of the fast paths' backing stores
// is held against a grab instead.
TEST_F(FastPaths, PaintWhatThePlainPathPaints) {
  if (QGuiApplication::platformName() != "xcb") {
    Restart(true);
    Sweep(true);
    return;
  }
  Restart(true);
  const std::vector<Shot> fast = Sweep(false);
  Restart(false);
  const std::vector<Shot> plain = Sweep(false);
  ASSERT_EQ(fast.size(), plain.size());
  int differing = 0;
  for (std::size_t i = 0; i < fast.size() && differing < 5; ++i) {
    ASSERT_FALSE(fast[i].Image.isNull());
    ASSERT_EQ(fast[i].Image.size(), plain[i].Image.size()) << fast[i].After;
    const std::string where = FirstDifference(fast[i].Image, plain[i].Image);
    if (where.empty()) continue;
    ++differing;
    ADD_FAILURE() << "after " << fast[i].After << ": the fast paths and the plain path differ in " << where;
  }
  EXPECT_EQ(differing, 0) << "of " << fast.size() << " pictures";
}

// After each move the loop has handled, with nothing pending processed, the window shows every
// ring at its new place, and all else as a fresh paint shows it (on the offscreen platform the
// backing store is the screen; on a real X server the window's pixels are read back from the
// server, which has the new picture only once the window has been flushed).
TEST_F(FastPaths, EachHandledMoveShowsEveryRingAtItsNewPlace) {
  Click(App->HarmonyButtons[5]);  // "3-2", five markers
  Press(Ring(0));
  for (int step = 0; step < 24; ++step) {
    const double a = step * 15 * 3.14159265358979 / 180;
    MoveTo(Wheel(100 + static_cast<int>(80 * std::cos(a)), 100 + static_cast<int>(80 * std::sin(a))));
    const QImage shown = Screen();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(RingsOffTheirPlaces(shown), "") << "move " << step;
    EXPECT_EQ(FirstDifference(shown, Picture()), "") << "move " << step;
  }
  Release(Ring(0));
}

// A ring is drawn by the wheel's surface. Its repaint, on the plain path, is in the backing store
// as RepaintGadget returns; on the fast paths, as the handled event is shown (one sync for all the
// rings moved). Either way the ring's new place and the place it left are right then.
TEST_F(FastPaths, ARingRepaintIsInTheBackingStoreWhenTheEventIsShown) {
  for (const bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast paths" : "plain path");
    Restart(fast);
    ProcessPendingEvents();
    Gadget* ring = App->Markers[0]->Selector;
    const struct { int X, Y; } places[] = {{150, 20}, {153, 22}, {20, 150}, {25, 150}, {100, 6}, {186, 96}};
    GadgetRect before = GadgetShape(ring);
    for (const auto& p : places) {
      SCOPED_TRACE(std::to_string(p.X) + ", " + std::to_string(p.Y));
      SetGadgetShape(ring, p.X, p.Y, 10, 10);
      RepaintGadget(ring);
      if (fast) ShowHandledEvent();
      const QImage store = Store();
      EXPECT_EQ(RingsOffTheirPlaces(store), "");
      if (store.width() != 300) continue;  // the place left was part of the fresh paint compared
      const QRect now(p.X, p.Y, 10, 10);
      for (int y = before.Y; y < before.Y + 10; ++y)
        for (int x = before.X; x < before.X + 10; ++x) {
          if (now.contains(x, y)) continue;
          ASSERT_EQ(store.pixel(x, y), WheelPixel(x, y)) << "the place left, at (" << x << ", " << y << ")";
        }
      before = GadgetShape(ring);
    }
  }
}

// A field at rest is painted by the wheel's panel as the field itself paints: the same pixels for
// every readout, hue numbers and hex codes, at the screen's ratio.
TEST_F(FastPaths, AFieldPaintedAtRestIsTheFieldsOwnPaint) {
  auto* field = static_cast<TextField*>(AwakeField(App->Markers[0]->TextField));
  std::vector<QString> texts;
  for (int hue = 0; hue < 360; hue += 7) texts.push_back(QString::number(hue));
  for (const char* hex : {"000000", "ffffff", "a1b2c3", "8f8f8f", "123456", "dead00"}) texts.push_back(hex);
  for (const QString& text : texts) {
    field->setText(text);
    const QImage own = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage painted(own.size(), QImage::Format_RGB32);
    painted.setDevicePixelRatio(own.devicePixelRatio());
    painted.fill(Qt::red);
    {
      QPainter painter(&painted);
      field->PaintAsShown(painter, text, field->size());
    }
    ASSERT_EQ(FirstDifference(painted, own), "") << text.toStdString() << " at ratio " << own.devicePixelRatio();
  }
}

// Fields rest while nobody works with them, and the window shows them resting as their own
// widgets show them awake: after drags in both readouts and with five markers, the screen is the
// same before and after the pointer comes over a field and wakes them all.
TEST_F(FastPaths, RestingFieldsShowWhatTheirWidgetsShow) {
  const auto resting = [this] {
    int count = 0;
    for (const auto& marker : App->Markers) count += static_cast<TextField*>(Widget(marker->TextField))->Resting();
    return count;
  };
  for (const int scheme : {0, 5}) {
    Click(App->HarmonyButtons[static_cast<std::size_t>(scheme)]);
    for (const std::size_t mode : {0u, 1u}) {
      SCOPED_TRACE("scheme " + std::to_string(scheme) + ", mode " + std::to_string(mode));
      Click(App->ModeButtons[mode]);
      Press(Ring(0));
      MoveTo(Wheel(40, 170));
      Release(Wheel(40, 170));
      MoveTo(Wheel(195, 195));  // over the wheel's corner, no field
      ProcessPendingEvents();
      ASSERT_EQ(resting(), 5);
      const QImage rest = Screen();
      AwakeField(App->Markers[0]->TextField);
      ProcessPendingEvents();
      ASSERT_EQ(resting(), 0);
      EXPECT_EQ(FirstDifference(Screen(), rest), "");
    }
  }
}

// The moment the user tabs or clicks into a resting field, it is the toolkit's own field at its
// place with its text: Tab selects all of it, a click puts the cursor where it falls, typing
// edits it and tells of it. Once the focus and the pointer have left, the fields rest again.
TEST_F(FastPaths, ARestingFieldIsTheToolkitsFieldWhenTabbedOrClickedInto) {
  std::vector<Event> seen;
  SetEventHandler([&](const Event& event) {
    seen.push_back(event);
    HandleEvent(*App, event);
  });
  Gadget* gadget = App->Markers[1]->TextField;
  auto* field = static_cast<TextField*>(Widget(gadget));
  const GadgetRect shape = GadgetShape(gadget);
  const QString readout = QString::fromStdString(GadgetText(gadget));
  ASSERT_TRUE(field->Resting());
  QApplication::setActiveWindow(Window());
  Widget(App->Markers[0]->TextField)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Window()->focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), field);
  EXPECT_FALSE(field->Resting());
  EXPECT_EQ(field->geometry(), QRect(shape.X, shape.Y, shape.Width, shape.Height));
  EXPECT_EQ(field->text(), readout);
  EXPECT_EQ(field->selectedText(), readout);
  seen.clear();
  QTest::keyClicks(field, "7");
  EXPECT_EQ(GadgetText(gadget), "7");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0].Id, GadgetAction);
  EXPECT_EQ(seen[0].Source, gadget);

  // Away: Tab on to the next control, the pointer to the wheel. The user's text stays until the
  // next placement, and shows resting.
  QTest::keyClick(field, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), field);
  MoveTo(Wheel(195, 195));
  EXPECT_TRUE(field->Resting());
  EXPECT_EQ(GadgetText(gadget), "7");

  // A click right of the text: focus, and the cursor after its last character.
  ClickAt(Corner(gadget) + WindowPoint{shape.Width - 4, shape.Height / 2});
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_FALSE(field->Resting());
  EXPECT_EQ(field->geometry(), QRect(shape.X, shape.Y, shape.Width, shape.Height));
  EXPECT_EQ(field->cursorPosition(), field->text().size());
  EXPECT_FALSE(field->hasSelectedText());
}

// A hidden marker's field keeps its text aside, but the program reads it back as set, and the
// field shows it once it is shown again.
TEST_F(FastPaths, HiddenFieldsTextsAreReadBackAndShownWhenTheFieldIs) {
  ASSERT_FALSE(GadgetShown(App->Markers[4]->TextField));
  Press(Ring(0));
  MoveTo(Wheel(150, 150));
  Release(Wheel(150, 150));
  Click(App->ModeButtons[1]);  // hex codes, so that every marker's text changes
  for (const auto& marker : App->Markers) EXPECT_EQ(GadgetText(marker->TextField), HexCode(marker->Color));
  // Shown on its own, without being placed again.
  for (int i : {2, 3, 4}) {
    const TIndex& marker = *App->Markers[static_cast<std::size_t>(i)];
    ShowGadget(marker.TextField);
    EXPECT_EQ(AwakeField(marker.TextField)->text().toStdString(), HexCode(marker.Color)) << i;
  }
}
