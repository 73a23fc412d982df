// SPDX-License-Identifier: MIT
#include <climits>

#include "circle_point.h"
#include "harmony_schemes.h"
#include "pixel_channels.h"
#include "readouts.h"
#include "running_app.h"
#include "toolkit_testing.h"

namespace {

// A wheel whose every pixel names its own column and row, so that a marker's Color says exactly
// which pixel it read.
Pixmap CoordinateWheel() {
  Pixmap wheel(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      // Four bytes per pixel in row order; byte 1 holds the column and byte 2 the row, each
      // fitting one byte because the wheel is 200 wide and high.
      std::uint8_t* p = wheel.Bytes.data() + y * wheel.BytesPerRow + x * 4;
      p[0] = 0, p[1] = static_cast<std::uint8_t>(x), p[2] = static_cast<std::uint8_t>(y), p[3] = 255;
    }
  return wheel;
}

// A marker's Color carries the wheel's byte 1 in bits 8 to 15 and byte 2 in bits 0 to 7, so the
// column comes from the former and the row from the latter; 0x0064BE reads as (100, 190).
WindowPoint SampledPixel(std::uint32_t color) {
  return {static_cast<int>(color >> 8 & 255), static_cast<int>(color & 255)};
}

GadgetRect Shape(const Gadget* gadget) { return GadgetShape(gadget); }
WindowPoint TopLeft(const GadgetRect& r) { return {r.X, r.Y}; }

// Tests run on the app RunningApp starts; the coordinate wheel is built anew for each test, and
// only tests that call SampleCoordinates make markers read it.
class Markers : public RunningApp {
 protected:
  void SetUp() override {
    RunningApp::SetUp();
    Coordinates = CoordinateWheel();
  }
  // The app holds a pointer to the fixture's pixmap, which lives as long as the test does.
  void SampleCoordinates() { App->CurrentWheel = &Coordinates; }

  // Empty until SetUp replaces it.
  Pixmap Coordinates{0, 0};
};

}  // namespace

TEST_F(Markers, PlacementForWorkedAngles) {
  struct Case {
    // Offset moves the ring and the pixel it samples, TextOffset moves the field; both are added
    // to the angle.
    int Angle, Offset, TextOffset;
    WindowPoint Pixel;
    WindowPoint Ring;
    WindowPoint Field;
  };
  // A ring's corner is its sampled pixel less 4 on each axis, (190, 100) giving (186, 96), so the
  // pixel lies at the ring's (4, 4). Angles run clockwise: 90 reads (100, 190), below the centre.
  // 360 reads (190, 99), not angle 0's (190, 100).
  const Case cases[] = {
      {0, 0, 0, {190, 100}, {186, 96}, {130, 92}},  {0, 180, 180, {10, 100}, {6, 96}, {24, 92}},
      {90, 0, 0, {100, 190}, {96, 186}, {77, 145}}, {210, 0, 0, {22, 55}, {18, 51}, {31, 65}},
      {270, 0, 0, {99, 10}, {95, 6}, {77, 39}},     {360, 0, 0, {190, 99}, {186, 95}, {130, 92}},
  };
  SampleCoordinates();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.Angle << ", offset " << c.Offset);
    Marker(0).Offset = c.Offset;
    Marker(0).OffsetTextField = c.TextOffset;
    // UpdateMarkers places marker 0 at the angle plus its offset, as the second row shows: 0 + 180
    // reads (10, 100).
    UpdateMarkers(*App, c.Angle);
    EXPECT_EQ(SampledPixel(Marker(0).Color), c.Pixel);
    EXPECT_EQ(Shape(Marker(0).Selector), (GadgetRect{c.Ring.X, c.Ring.Y, 10, 10}));
    EXPECT_EQ(Shape(Marker(0).TextField), (GadgetRect{c.Field.X, c.Field.Y, 48, 18}));
  }
}

TEST_F(Markers, EveryAngleStaysInsideTheWheel) {
  SampleCoordinates();
  std::vector<std::int32_t> angles;
  for (int a = -1080; a <= 1080; ++a) angles.push_back(a);
  // Angles at both ends of int32, where adding the offset 330 would overflow 32 bits.
  for (std::int32_t a : {INT_MIN, INT_MIN + 1, INT_MIN + 179, INT_MAX - 330, INT_MAX - 1, INT_MAX}) angles.push_back(a);
  // Rectangles whose widths count pixels: samples from 10 to 190, rings from 6 to 195, fields
  // within (24, 39) to (177, 162).
  const GadgetRect pixels{10, 10, 181, 181}, rings{6, 6, 190, 190}, fields{24, 39, 154, 124};
  for (int offset : {0, 330}) {
    Marker(0).Offset = offset;
    Marker(0).OffsetTextField = offset;
    for (std::int32_t angle : angles) {
      Marker(0).Position(angle);
      const WindowPoint pixel = SampledPixel(Marker(0).Color);
      ASSERT_TRUE(Contains(pixels, pixel)) << angle << " " << offset;
      ASSERT_TRUE(Contains(rings, Shape(Marker(0).Selector))) << angle << " " << offset;
      ASSERT_TRUE(Contains(fields, Shape(Marker(0).TextField))) << angle << " " << offset;
    }
  }
  // Near the ends of the range the sum is taken wide, not wrapped: INT_MAX + 330 is its own angle.
  Marker(0).Offset = 330;
  // INT_MAX + 330 does not fit in 32 bits; the expected point comes from the 64-bit sum, so a sum
  // that wrapped towards INT_MIN would read another pixel.
  Marker(0).Position(INT_MAX);
  const WindowPoint wide = SampledPixel(Marker(0).Color);
  EXPECT_EQ(wide, (WindowPoint{static_cast<int>(CirclePointX(std::int64_t{INT_MAX} + 330, 90)),
                               static_cast<int>(CirclePointY(std::int64_t{INT_MAX} + 330, 90))}));
}

// The rings are drawn by the wheel's surface, beneath every field, whichever marker each belongs
// to; so no ring may ever reach a field, at any two angles.
TEST_F(Markers, NoRingEverReachesAField) {
  // Rings and fields at all 360 whole angles; every ring is checked against every field, since two
  // markers can stand at any two angles.
  std::vector<GadgetRect> rings, fields;
  for (int angle = 0; angle < 360; ++angle) {
    Marker(0).Position(angle);
    rings.push_back(Shape(Marker(0).Selector));
    fields.push_back(Shape(Marker(0).TextField));
  }
  // Two rectangles are apart when one ends at or before the other begins on either axis, taking X
  // + Width as the first pixel past the end.
  for (const GadgetRect& ring : rings)
    for (const GadgetRect& field : fields)
      ASSERT_TRUE(ring.X + ring.Width <= field.X || field.X + field.Width <= ring.X ||
                  ring.Y + ring.Height <= field.Y || field.Y + field.Height <= ring.Y)
          << "ring at (" << ring.X << ", " << ring.Y << "), field at (" << field.X << ", " << field.Y << ")";
}

TEST_F(Markers, HiddenMarkersArePlacedToo) {
  SampleCoordinates();
  // Marker 3 starts hidden, as only markers 0 and 1 show at start-up.
  ASSERT_FALSE(GadgetShown(Marker(3).Selector));
  Marker(3).Offset = 90;
  UpdateMarkers(*App, 0);
  // Offset 90 from angle 0 reads (100, 190), the same pixel angle 90 reads in the worked table.
  EXPECT_EQ(SampledPixel(Marker(3).Color), (WindowPoint{100, 190}));
  EXPECT_EQ(TopLeft(Shape(Marker(3).Selector)), (WindowPoint{96, 186}));
  // Placing a marker leaves it hidden, yet its text is refreshed from Color 0x0064BE, which is
  // column 100 (0x64) and row 190 (0xBE).
  EXPECT_FALSE(GadgetShown(Marker(3).Selector));
  EXPECT_FALSE(GadgetShown(Marker(3).TextField));
  EXPECT_EQ(GadgetText(Marker(3).TextField), "208");  // the hue of 0x0064BE
}

TEST_F(Markers, StartUpShowsTheComplementaryPairWithHueNumbers) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GadgetShown(Marker(i).Selector), i < 2) << i;
    EXPECT_EQ(GadgetShown(Marker(i).TextField), i < 2) << i;
  }
  // Marker 0 stands at angle 0 and marker 1 at 180, so their rings have the corners from the
  // worked table.
  EXPECT_EQ(TopLeft(Shape(Marker(0).Selector)), (WindowPoint{186, 96}));
  EXPECT_EQ(TopLeft(Shape(Marker(1).Selector)), (WindowPoint{6, 96}));
  // Each marker's Color is the Munsell wheel's own pixel at its sampling point, so that wheel is
  // the one in use at start-up.
  EXPECT_EQ(Marker(0).Color, App->MunsellWheel->ReadPixel(190, 100));
  EXPECT_EQ(Marker(1).Color, App->MunsellWheel->ReadPixel(10, 100));
  EXPECT_EQ(GadgetText(Marker(0).TextField), "6");    // EA3B24
  EXPECT_EQ(GadgetText(Marker(1).TextField), "164");  // 0E9874
}

TEST_F(Markers, HexCodesAtTheNextPlacementInModeOne) {
  // The mode changes only how the next placement writes the text; until then the hue number stays.
  App->DisplayMode = 1;
  EXPECT_EQ(GadgetText(Marker(0).TextField), "6");
  UpdateMarkers(*App, 0);
  // Hex codes are six lower-case digits with leading zeros, as 0e9874 shows.
  EXPECT_EQ(GadgetText(Marker(0).TextField), "ea3b24");
  EXPECT_EQ(GadgetText(Marker(1).TextField), "0e9874");
}

TEST_F(Markers, RingsShowTheWheelThroughAndDarkenIt) {
  // One picture of the window is taken, then each of the two shown rings' 10 by 10 squares is
  // checked channel by channel against it.
  const WindowImage picture = Picture();
  const Pixmap& wheel = *App->MunsellWheel;
  const Pixmap& ring = *App->SelectorPixmap;
  for (int i = 0; i < 2; ++i) {
    const WindowPoint corner = TopLeft(Shape(Marker(i).Selector));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        // Only the ring's top byte, its alpha, enters the expectation, as the ring is drawn as
        // black.
        const unsigned alpha = ring.ReadPixel(x, y) >> 24;
        const std::uint32_t under = wheel.ReadPixel(corner.X + x, corner.Y + y);
        const std::uint32_t shown = picture.At(corner + WindowPoint{x, y});
        for (int shift : {16, 8, 0}) {
          // Black over the wheel, source-over: the wheel's channel times (255 - alpha) / 255.
          const int expected = static_cast<int>((under >> shift & 255) * (255 - alpha) / 255);
          // The tolerance of 1 allows for rounding in the blend; a channel of 200 under alpha 128
          // expects 200 * 127 / 255 = 99.
          EXPECT_NEAR(Channel(shown, shift), expected, 1) << i << " " << x << "," << y;
        }
      }
    // The sampled pixel is the ring's transparent (4, 4): the wheel's own colour shows there.
    EXPECT_EQ(picture.At(corner + WindowPoint{4, 4}), 0xFF000000u | Marker(i).Color);
  }
}

TEST_F(Markers, ModeGroupLiesAboveATextFieldThatReachesUnderIt) {
  // The mode buttons' group rectangle, taken from the parent of the first button.
  const GadgetRect group = GadgetShape(GadgetParent(App->ModeButtons[0]));
  // At these angles marker 0's field overlaps the group by 1 to 4 pixels, as the two checks below
  // require.
  for (int angle : {26, 332, 333, 334}) {
    SCOPED_TRACE(angle);
    UpdateMarkers(*App, angle);
    const GadgetRect overlap = Intersection(Shape(Marker(0).TextField), group);
    ASSERT_GT(overlap.Width * overlap.Height, 0);
    EXPECT_LE(overlap.Width * overlap.Height, 4);
    const WindowImage picture = Picture();
    // In the overlap the picture holds the wheel's pixel, opaque, so nothing of the field shows
    // there.
    for (int y = overlap.Y; y < overlap.Y + overlap.Height; ++y)
      for (int x = overlap.X; x < overlap.X + overlap.Width; ++x)
        EXPECT_EQ(picture.At(x, y), 0xFF000000u | App->MunsellWheel->ReadPixel(x, y)) << x << "," << y;
  }
}

TEST_F(Markers, EachSchemeShowsItsMarkersAtItsOffsets) {
  struct Row {
    const char* Button;
    // Rings holds each marker's ring offset, -1 where the scheme hides it; Texts holds field
    // offsets, and those of hidden markers go unchecked.
    std::array<int, 5> Rings;
    std::array<int, 5> Texts;
  };
  // Field offsets may differ from ring offsets: in "1-3 nah" the rings sit at 150 and 210 but the
  // fields at 120 and 240, and in "3-2" ring 30 goes with field 60.
  const Row rows[] = {
      {"Komplement.", {0, 180, -1, -1, -1}, {0, 180, 0, 0, 0}},
      {"3 Farben", {0, 120, 240, -1, -1}, {0, 120, 240, 0, 0}},
      {"1-2", {0, 150, 210, -1, -1}, {0, 150, 210, 0, 0}},
      {"1-3", {0, 180, 120, 240, -1}, {0, 180, 120, 240, 0}},
      {"1-3 nah", {0, 180, 150, 210, -1}, {0, 180, 120, 240, 0}},
      {"3-2", {0, 30, 330, 150, 210}, {0, 60, 300, 150, 210}},
      {"3-2 nah", {0, 30, 330, 165, 195}, {0, 60, 300, 150, 210}},
  };
  // One row per scheme, in the harmony buttons' order, which the label check on each row confirms.
  ASSERT_EQ(std::size(rows), Schemes.size());
  for (std::size_t k = 0; k < Schemes.size(); ++k) {
    SCOPED_TRACE(rows[k].Button);
    EXPECT_EQ(GadgetText(App->HarmonyButtons[k]), rows[k].Button);
    ApplyScheme(*App, Schemes[k]);
    for (int i = 0; i < 5; ++i) {
      const bool shown = rows[k].Rings[static_cast<std::size_t>(i)] >= 0;
      EXPECT_EQ(GadgetShown(Marker(i).Selector), shown) << i;
      EXPECT_EQ(GadgetShown(Marker(i).TextField), shown) << i;
      if (!shown) continue;
      EXPECT_EQ(Marker(i).Offset, rows[k].Rings[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(Marker(i).OffsetTextField, rows[k].Texts[static_cast<std::size_t>(i)]) << i;
    }
  }
}

TEST_F(Markers, SchemesTurnAroundTheReferenceMarker) {
  SampleCoordinates();
  // ApplyScheme moves no ring, as a later test shows, so a second UpdateMarkers is needed for the
  // scheme's offsets to take effect.
  UpdateMarkers(*App, 45);
  ApplyScheme(*App, Schemes[1]);  // "3 Farben"
  UpdateMarkers(*App, 45);
  auto pointAt = [](int angle) {
    return WindowPoint{static_cast<int>(CirclePointX(angle, 90)), static_cast<int>(CirclePointY(angle, 90))};
  };
  // 45 plus the offsets 0, 120 and 240 gives 45, 165 and 285.
  EXPECT_EQ(SampledPixel(Marker(0).Color), pointAt(45));
  EXPECT_EQ(SampledPixel(Marker(1).Color), pointAt(165));
  EXPECT_EQ(SampledPixel(Marker(2).Color), pointAt(285));
}

TEST_F(Markers, HiddenMarkersKeepTheirOffsets) {
  // Hiding markers 2 to 4 keeps the offsets "3-2" gave them.
  ApplyScheme(*App, Schemes[5]);  // "3-2"
  ApplyScheme(*App, Schemes[0]);  // "Komplement."
  const int rings[] = {330, 150, 210}, texts[] = {300, 150, 210};
  for (int i = 2; i < 5; ++i) {
    EXPECT_FALSE(GadgetShown(Marker(i).Selector));
    EXPECT_EQ(Marker(i).Offset, rings[i - 2]);
    EXPECT_EQ(Marker(i).OffsetTextField, texts[i - 2]);
  }
}

TEST_F(Markers, ASchemeEnablesTheRingsItShowsAndMovesNothing) {
  UpdateMarkers(*App, 77);
  // Every ring is disabled first, so the enabled state afterwards comes from the scheme alone.
  for (int i = 0; i < 5; ++i) DisableGadget(Marker(i).Selector);
  std::vector<GadgetRect> before;
  before.reserve(5);
  for (int i = 0; i < 5; ++i) before.push_back(Shape(Marker(i).Selector));
  ApplyScheme(*App, Schemes[3]);  // "1-3": markers 0 to 3
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(GadgetEnabled(Marker(i).Selector), i < 4) << i;
    // Unchanged shapes show that ApplyScheme placed no ring.
    EXPECT_EQ(Shape(Marker(i).Selector), before[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_F(Markers, TypedTextIsReplacedAtTheNextPlacement) {
  // Clicked behind its text, which puts the caret at the end.
  ClickAt(Corner(Marker(0).TextField) + WindowPoint{40, 9});
  // Typing appends after the hue text "6", as the caret sits at the end.
  TypeText("abc");
  EXPECT_EQ(GadgetText(Marker(0).TextField), "6abc");
  // The next placement rewrites the text from the marker's colour, discarding what was typed.
  UpdateMarkers(*App, 0);
  EXPECT_EQ(GadgetText(Marker(0).TextField), "6");
}
