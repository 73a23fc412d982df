// SPDX-License-Identifier: MIT
// After every action that changes the picture, the window shows what a full repaint of it shows:
// a test that reads numbers only, or a grab (which repaints everything first), sees no stale patch.

#include <cmath>
#include <cstdlib>
#include <string>

#include "compositing.h"
#include "pixel_channels.h"
#include "pixmap.h"

#include "running_app.h"

namespace {

class WholePicture : public RunningApp {
 protected:
  // Compares what the window shows with what it shows once everything is painted afresh; the
  // first differing pixel is named.
  void ExpectScreenIsWhole(const std::string& after) {
    ProcessPendingEvents();
    const WindowImage shown = Screen();
    ASSERT_FALSE(shown.Empty());
    RepaintEverything();
    const WindowImage whole = Screen();
    ASSERT_EQ(shown.Width, whole.Width);
    ASSERT_EQ(shown.Height, whole.Height);
    // Wine's radio buttons draw the focus frame by inverting pixels, and a click draws it twice
    // over, where a repaint draws it once: under Wine the focused button's own rectangle is left
    // out. Everything else must match.
    GadgetRect focusFrame;
    if (const Gadget* focus = Focused(); UnderWine() && focus != nullptr && Kind(focus) == "button") {
      const WindowPoint corner = Corner(focus);
      focusFrame = {corner.X, corner.Y, GadgetShape(focus).Width, GadgetShape(focus).Height};
    }
    for (int y = 0; y < whole.Height; ++y)
      for (int x = 0; x < whole.Width; ++x)
        if (shown.At(x, y) != whole.At(x, y) && !Contains(focusFrame, WindowPoint{x, y})) {
          ADD_FAILURE() << "after " << after << ": pixel (" << x << ", " << y << ") shows " << std::hex
                        << shown.At(x, y) << ", a full repaint " << whole.At(x, y);
          return;
        }
  }
};

}  // namespace

TEST_F(WholePicture, AfterEveryWheelSchemeModeAndDragStep) {
  ExpectScreenIsWhole("start-up");
  const char* wheels[] = {"Munsell", "Itten", "Küppers"};
  for (const std::size_t w : {2u, 1u, 0u, 1u}) {
    Click(App->WheelButtons[w]);
    ExpectScreenIsWhole(wheels[w]);
    for (std::size_t k = 0; k < App->HarmonyButtons.size(); ++k) {
      Click(App->HarmonyButtons[k]);
      ExpectScreenIsWhole(std::string(wheels[w]) + ", scheme " + std::to_string(k));
    }
    for (const std::size_t mode : {1u, 0u}) {
      Click(App->ModeButtons[mode]);
      ExpectScreenIsWhole(std::string(wheels[w]) + ", mode " + std::to_string(mode));
    }
  }
  Press(Ring(0));
  for (int step = 0; step < 36; ++step) {
    const double a = step * 10 * 3.14159265358979 / 180;
    MoveTo(Wheel(100 + static_cast<int>(80 * std::cos(a)), 100 + static_cast<int>(80 * std::sin(a))));
    ExpectScreenIsWhole("drag step " + std::to_string(step));
  }
  Release(Wheel(150, 100));
  ExpectScreenIsWhole("release");
}

// Küppers, then Itten, then Munsell: the box behind "Hue" and "Web" follows each wheel. On a finer
// screen the box shows the wheel's finer picture, whose pixel there is nearest the image's own of
// the three wheels.
TEST_F(WholePicture, ModeBoxShowsEachNewWheel) {
  const WindowPoint inBox{122, 90};  // inside the mode group, right of "Hue"
  const auto distance = [](std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) sum += std::abs(Channel(a, shift) - Channel(b, shift));
    return sum;
  };
  const Pixmap* wheels[] = {App->MunsellWheel.get(), App->IttenWheel.get(), App->KueppersWheel.get()};
  for (const std::size_t w : {2u, 1u, 0u}) {
    Click(App->WheelButtons[w]);
    ProcessPendingEvents();
    const WindowImage shown = Screen();
    ASSERT_FALSE(shown.Empty());
    const double ratio = shown.Width / 300.0;
    const std::uint32_t pixel =
        shown.At(static_cast<int>((inBox.X + 0.5) * ratio), static_cast<int>((inBox.Y + 0.5) * ratio));
    if (ratio == 1) {
      EXPECT_EQ(pixel, 0xFF000000u | wheels[w]->ReadPixel(inBox.X, inBox.Y)) << "wheel " << w;
      continue;
    }
    for (std::size_t other = 0; other < 3; ++other) {
      if (other == w) continue;
      EXPECT_LT(distance(pixel, wheels[w]->ReadPixel(inBox.X, inBox.Y)),
                distance(pixel, wheels[other]->ReadPixel(inBox.X, inBox.Y)))
          << "wheel " << w << " against " << other;
    }
  }
}

// The ring over the wheel and the wheel's rim over the button face, as the window shows them,
// each channel by the formula: colour × alpha / 255 + beneath × (255 − alpha) / 255, truncated.
TEST_F(WholePicture, RingAndRimAreComposedByTheFormula) {
  ProcessPendingEvents();
  const WindowImage shown = Screen();
  ASSERT_FALSE(shown.Empty());
  if (shown.Width != 300) GTEST_SKIP() << "on a finer screen the finer pictures are shown, which the HiDPI tests check";
  const Pixmap& wheel = *App->MunsellWheel;
  const Pixmap& ring = *App->SelectorPixmap;
  const std::uint32_t face = ButtonFaceColour();
  const auto formula = [](std::uint32_t straight, std::uint32_t beneath) {
    std::uint32_t result = 0xFF000000u;
    const std::uint32_t alpha = straight >> 24;
    for (int shift : {16, 8, 0})
      result |= ((straight >> shift & 255) * alpha / 255 + (beneath >> shift & 255) * (255 - alpha) / 255) << shift;
    return result;
  };
  int off = 0, checked = 0;
  const GadgetRect at = GadgetShape(App->Markers[0]->Selector);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x, ++checked)
      off += shown.At(at.X + x, at.Y + y) != formula(ring.ReadPixel(x, y), wheel.ReadPixel(at.X + x, at.Y + y));
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t pixel = wheel.ReadPixel(x, y);
      if (pixel >> 24 == 0 || pixel >> 24 == 255) continue;
      ++checked;
      off += shown.At(x, y) != formula(pixel, face);
    }
  EXPECT_GT(checked, 1000);
  EXPECT_EQ(off, 0) << "of " << checked << " pixels";
}
