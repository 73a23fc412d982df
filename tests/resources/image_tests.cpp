// SPDX-License-Identifier: MIT
// The generated images, loaded the way the program loads them, checked against the colour tables
// and the properties the wheels, the ring and the program icon must have.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "circle_point.h"
#include "embedded_images.h"
#include "pixel_channels.h"
#include "pixmap.h"
#include "png_loader.h"
#include "resource_store.h"

namespace {

// Wheels are indexed in this order throughout: Munsell 0, Itten 1, Kueppers 2.
constexpr std::size_t WheelCount = 3;
constexpr const char* WheelNames[WheelCount] = {"Munsell", "Itten", "Kueppers"};
constexpr std::size_t KueppersWheel = 2;

struct Pixel {
  int X;
  int Y;
};

// The pixel a marker samples at this angle, on radius 90 and truncated to whole pixels; 0 degrees
// gives (190, 100), as the table below lists.
Pixel SamplingPixel(int angle) {
  return {static_cast<int>(CirclePointX(angle, 90)), static_cast<int>(CirclePointY(angle, 90))};
}

// Largest absolute difference among the three colour channels; alpha is not compared.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int i = 0; i < 3; ++i) largest = std::max(largest, std::abs(ChannelOf(a, i) - ChannelOf(b, i)));
  return largest;
}

// HSB of a colour: hue in degrees [0, 360), saturation and brightness in 0..1.
struct Hsb {
  double Hue;
  double Saturation;
  double Brightness;
};

// Brightness is max / 255 and saturation delta / max, and the hue's sector depends on which
// channel is largest; grey has delta 0 and hue 0. For 0xEA3B24, red 234 leads: hue 60 * (59 - 36)
// / 198 ≈ 6.97, saturation 198 / 234 ≈ 0.85, brightness 234 / 255 ≈ 0.92.
Hsb ToHsb(std::uint32_t c) {
  const int r = ChannelOf(c, 0), g = ChannelOf(c, 1), b = ChannelOf(c, 2);
  const int max = std::max({r, g, b}), min = std::min({r, g, b});
  const double delta = max - min;
  double hue = 0;
  if (delta > 0) {
    if (max == r) hue = 60.0 * (g - b) / delta;
    else if (max == g) hue = 120.0 + 60.0 * (b - r) / delta;
    else hue = 240.0 + 60.0 * (r - g) / delta;
  }
  // A red-led hue with blue above green comes out negative, e.g. -30, and is moved into [0, 360)
  // as 330.
  if (hue < 0) hue += 360.0;
  return {hue, max == 0 ? 0.0 : delta / max, max / 255.0};
}

// Shortest way round the circle, also for inputs outside [0, 360): 301 against 330 - 359 = -29
// gives |330| mod 360 = 330, then min(330, 30) = 30.
double AngleBetween(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

// A missing file gives an empty vector, which fails the comparisons that use it.
std::vector<unsigned char> ReadGeneratedFile(const std::string& name) {
  std::ifstream file(std::string(ZIRKELTON_IMAGE_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Least significant byte first: bytes 0x16, 0x00 read with width 2 give 22.
unsigned LittleEndian(const unsigned char* p, int bytes) {
  unsigned value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

class GeneratedImages : public testing::Test {
 protected:
  // Loaded once per suite; a failed load leaves a null pointer, which SetUp reports before any
  // test reads it.
  static void SetUpTestSuite() {
    RegisterEmbeddedImages(Store);
    Wheels[0] = LoadPngImage("incbin::_bin/Munsell.png", Store);
    Wheels[1] = LoadPngImage("incbin::_bin/Itten.png", Store);
    Wheels[2] = LoadPngImage("incbin::_bin/Kueppers.png", Store);
    Ring = LoadPngImage("Incbin::_bin/Selector.png", Store);
  }

  // Every test relies on these sizes: 200 by 200 wheels and a 10 by 10 ring.
  void SetUp() override {
    for (std::size_t w = 0; w < WheelCount; ++w) {
      ASSERT_NE(Wheels[w], nullptr) << WheelNames[w];
      ASSERT_EQ(Wheels[w]->Width, 200);
      ASSERT_EQ(Wheels[w]->Height, 200);
    }
    ASSERT_NE(Ring, nullptr);
    ASSERT_EQ(Ring->Width, 10);
    ASSERT_EQ(Ring->Height, 10);
  }

  // The wheel's pixel where a marker at this angle samples, alpha included.
  static std::uint32_t Sample(std::size_t wheel, int angle) {
    const Pixel p = SamplingPixel(angle);
    return Wheels[wheel]->ReadPixel(p.X, p.Y);
  }

  // Static so that the suite-level setup can fill them once for all tests.
  static inline ResourceStore Store;
  static inline std::unique_ptr<Pixmap> Wheels[WheelCount];
  static inline std::unique_ptr<Pixmap> Ring;
};

// ---- The colour tables ------------------------------------------------------------------------

struct FifteenDegreeRow {
  int Angle;
  Pixel Read;
  std::array<std::uint32_t, WheelCount> Colours;
};

// One row per 15 degrees, 24 in all, so row i is angle 15 * i; Read is the pixel SamplingPixel
// gives, and each colour is a wheel's RGB there without the alpha byte, which the tests add as
// 0xFF.
constexpr FifteenDegreeRow FifteenDegreeRows[] = {
    {0, {190, 100}, {0xEA3B24, 0xEA5F1F, 0xFF0083}},  {15, {186, 123}, {0xDB4E61, 0xE83F1F, 0xFF00CB}},
    {30, {177, 145}, {0xE04472, 0xE22124, 0xFC00FF}}, {45, {163, 163}, {0xCC4475, 0xD80B53, 0xC200FF}},
    {60, {145, 177}, {0x964E7C, 0xC2037F, 0x7C00FF}}, {75, {123, 186}, {0x62427F, 0x951D88, 0x3800FF}},
    {90, {100, 190}, {0x564080, 0x6A3A8A, 0x0300FF}}, {105, {76, 186}, {0x596D99, 0x544491, 0x0034FF}},
    {120, {55, 177}, {0x4391C7, 0x454D98, 0x007BFF}}, {135, {36, 163}, {0x249DB1, 0x375EA4, 0x00C4FF}},
    {150, {22, 145}, {0x16A38C, 0x2B70AF, 0x00FDFF}}, {165, {13, 123}, {0x15A87F, 0x1983BB, 0x00FFCD}},
    {180, {10, 100}, {0x0E9874, 0x0994BB, 0x00FF87}}, {195, {13, 76}, {0x1EA143, 0x009399, 0x00FF3E}},
    {210, {22, 55}, {0x31992B, 0x008E62, 0x00FF04}},  {225, {36, 36}, {0x419932, 0x309D42, 0x31FF00}},
    {240, {54, 22}, {0x66AD2F, 0x7CB62B, 0x78FF00}},  {255, {76, 13}, {0xC3CA00, 0xC0CF13, 0xC2FF00}},
    {270, {99, 10}, {0xFDE600, 0xF3E401, 0xFDFF00}},  {285, {123, 13}, {0xFDD300, 0xF9D905, 0xFFCA00}},
    {300, {145, 22}, {0xFAAF00, 0xFDC40C, 0xFF8300}}, {315, {163, 36}, {0xF28308, 0xF8A915, 0xFF3D00}},
    {330, {177, 54}, {0xEA591D, 0xF18D1C, 0xFF0500}}, {345, {186, 76}, {0xEA3F26, 0xED771E, 0xFF0033}},
};

struct NearestSample {
  int Angle;
  std::uint32_t Colour;
};

struct PureColourRow {
  const char* Name;
  std::uint32_t Pure;
  // Per wheel, the whole-degree angle whose sample lies nearest the pure colour, and the colour
  // found there.
  std::array<NearestSample, WheelCount> Nearest;
};

constexpr PureColourRow PureColourRows[] = {
    {"red", 0xFF0000, {{{0, 0xEA3B24}, {28, 0xE42520}, {332, 0xFF0000}}}},
    {"yellow", 0xFFFF00, {{{271, 0xFFE600}, {271, 0xF4E500}, {270, 0xFDFF00}}}},
    {"green", 0x00FF00, {{{200, 0x24A236}, {227, 0x3AA03E}, {211, 0x00FF01}}}},
    {"cyan", 0x00FFFF, {{{129, 0x309CC6}, {183, 0x0696BB}, {151, 0x00FFFE}}}},
    {"blue", 0x0000FF, {{{93, 0x564784}, {138, 0x3561A7}, {91, 0x0000FF}}}},
    {"magenta", 0xFF00FF, {{{36, 0xE03D72}, {61, 0xBF0481}, {29, 0xFF00FF}}}},
};

// The four outermost sampling points, with alpha included in the expected values.
TEST_F(GeneratedImages, OutermostSamplingPointsReadAsListed) {
  struct Case {
    Pixel Read;
    std::array<std::uint32_t, WheelCount> Values;
  };
  const Case cases[] = {
      {{190, 100}, {0xFFEA3B24u, 0xFFEA5F1Fu, 0xFFFF0083u}},
      {{10, 100}, {0xFF0E9874u, 0xFF0994BBu, 0xFF00FF87u}},
      {{100, 190}, {0xFF564080u, 0xFF6A3A8Au, 0xFF0300FFu}},
      {{99, 10}, {0xFFFDE600u, 0xFFF3E401u, 0xFFFDFF00u}},
  };
  for (const Case& c : cases) {
    for (std::size_t w = 0; w < WheelCount; ++w) {
      SCOPED_TRACE(testing::Message() << WheelNames[w] << " at (" << c.Read.X << ", " << c.Read.Y << ")");
      EXPECT_EQ(Wheels[w]->ReadPixel(c.Read.X, c.Read.Y), c.Values[w]);
    }
  }
}

TEST_F(GeneratedImages, EveryFifteenDegreeRowAtThePixelTheMarkersRead) {
  for (const FifteenDegreeRow& row : FifteenDegreeRows) {
    SCOPED_TRACE(testing::Message() << row.Angle << " degrees");
    const Pixel p = SamplingPixel(row.Angle);
    EXPECT_EQ(p.X, row.Read.X);
    // The table's pixels are checked too, so a change in SamplingPixel shows up here before any
    // colour does.
    EXPECT_EQ(p.Y, row.Read.Y);
    for (std::size_t w = 0; w < WheelCount; ++w)
      EXPECT_EQ(Wheels[w]->ReadPixel(row.Read.X, row.Read.Y), 0xFF000000u | row.Colours[w]) << WheelNames[w];
  }
}

TEST_F(GeneratedImages, NearestSampleToEachPureColourIsTheListedOne) {
  for (const PureColourRow& row : PureColourRows) {
    for (std::size_t w = 0; w < WheelCount; ++w) {
      SCOPED_TRACE(testing::Message() << WheelNames[w] << ", nearest to " << row.Name);
      int nearest = -1;
      int nearestDistance = 0;
      int ties = 0;
      // Squared RGB distance, taken over all 360 whole degrees.
      for (int angle = 0; angle < 360; ++angle) {
        int distance = 0;
        for (int i = 0; i < 3; ++i) {
          const int d = ChannelOf(Sample(w, angle), i) - ChannelOf(row.Pure, i);
          distance += d * d;
        }
        // A strictly nearer angle takes over and clears the tie count; an equal distance counts as
        // a tie only against the current best, so ties with a best later replaced are forgotten.
        if (nearest < 0 || distance < nearestDistance) {
          nearest = angle, nearestDistance = distance, ties = 0;
        } else if (distance == nearestDistance) {
          ++ties;
        }
      }
      EXPECT_EQ(nearest, row.Nearest[w].Angle);
      EXPECT_EQ(ties, 0) << "another angle is just as near";
      EXPECT_EQ(Sample(w, row.Nearest[w].Angle), 0xFF000000u | row.Nearest[w].Colour);
    }
  }
}

// ---- The wheels' shape --------------------------------------------------------------------------

TEST_F(GeneratedImages, EveryWholeDegreeSampleIsOpaqueOnAllWheels) {
  for (int angle = 0; angle < 360; ++angle) {
    const Pixel p = SamplingPixel(angle);
    // Every sampling point lies within 10 to 190 on both axes.
    ASSERT_TRUE(p.X >= 10 && p.X <= 190 && p.Y >= 10 && p.Y <= 190) << angle;
    for (std::size_t w = 0; w < WheelCount; ++w)
      EXPECT_EQ(Alpha(Wheels[w]->ReadPixel(p.X, p.Y)), 255) << WheelNames[w] << " at " << angle << " degrees";
  }
}

TEST_F(GeneratedImages, WheelsShareOneAntiAliasedDiscMask) {
  // Alpha as a function of the squared distance from (100, 100): the same on all wheels, 255 up to
  // 98.5, 0 from 101.5, never growing outward.
  std::map<int, int> alphaAtSquaredDistance;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int alpha = Alpha(Wheels[0]->ReadPixel(x, y));
      for (std::size_t w = 1; w < WheelCount; ++w)
        ASSERT_EQ(Alpha(Wheels[w]->ReadPixel(x, y)), alpha) << WheelNames[w] << " at (" << x << ", " << y << ")";
      // The squared integer distance is the key, so pixels at exactly the same distance compare as
      // equals; (190, 100) and (100, 190) both give 8100.
      const int squared = (x - 100) * (x - 100) + (y - 100) * (y - 100);
      const double distance = std::sqrt(squared);
      if (distance <= 98.5) {
        ASSERT_EQ(alpha, 255) << "(" << x << ", " << y << ")";
      } else if (distance >= 101.5) {
        ASSERT_EQ(alpha, 0) << "(" << x << ", " << y << ")";
      }
      // The first pixel at a distance stores its alpha; emplace leaves that entry in place, and
      // each later pixel at the same distance must match it.
      const auto [entry, added] = alphaAtSquaredDistance.emplace(squared, alpha);
      ASSERT_EQ(entry->second, alpha) << "pixels at one distance differ, (" << x << ", " << y << ")";
    }
  }
  // The map runs by growing distance, so alpha may never rise from one distance to the next;
  // starting at 255 lets any first value pass.
  int previous = 255;
  for (const auto& [squared, alpha] : alphaAtSquaredDistance) {
    EXPECT_LE(alpha, previous) << "alpha grows outward at distance " << std::sqrt(squared);
    previous = alpha;
  }
}

// Row 0 holds alpha from column 87 to 113, and so does column 0 by symmetry: (0, 86) lies as far
// from the centre as (0, 114), so a disc round (100, 100) cannot hold the one without the other.
// Row and column 199 lie one pixel nearer the centre and hold more. The edges end in the corners.
TEST_F(GeneratedImages, DiscMeetsTheEdgesOverItsExtentsAndLeavesTheCornersTransparent) {
  struct Edge {
    const char* Name;
    bool IsRow;
    int At;
    int First, Last;  // the pixels along the edge with alpha above 0
  };
  const Edge edges[] = {
      {"row 0", true, 0, 87, 113},
      {"column 0", false, 0, 87, 113},
      {"row 199", true, 199, 81, 119},
      {"column 199", false, 199, 81, 119},
  };
  // First and Last are inclusive; every other pixel along the edge must be fully transparent.
  for (std::size_t w = 0; w < WheelCount; ++w) {
    for (const Edge& edge : edges) {
      SCOPED_TRACE(testing::Message() << WheelNames[w] << ", " << edge.Name);
      for (int k = 0; k < 200; ++k) {
        const int alpha =
            edge.IsRow ? Alpha(Wheels[w]->ReadPixel(k, edge.At)) : Alpha(Wheels[w]->ReadPixel(edge.At, k));
        if (k >= edge.First && k <= edge.Last) {
          EXPECT_GT(alpha, 0) << k;
        } else {
          EXPECT_EQ(alpha, 0) << k;
        }
      }
    }
  }
}

TEST_F(GeneratedImages, ColourDependsOnlyOnTheDirectionFromRadius15Outward) {
  // Every opaque pixel from radius 15 outward against the pixel near the sampling circle whose
  // direction from (100, 100) comes closest to its own. The band 86..94 holds a pixel every few
  // hundredths of a degree, so a conical wheel matches within two units: one for rounding, one for
  // the remaining difference in direction.
  auto directionOf = [](int x, int y) { return std::atan2(y - 100, x - 100) * 180.0 / std::acos(-1.0); };
  // Directions come from atan2 in degrees, in (-180, 180]; for each wheel the pixels at radii 86
  // to 94 form the band every other pixel is compared against.
  for (std::size_t w = 0; w < WheelCount; ++w) {
    std::vector<std::pair<double, std::uint32_t>> band;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const double r = std::hypot(x - 100, y - 100);
        if (r >= 86 && r <= 94) band.emplace_back(directionOf(x, y), Wheels[w]->ReadPixel(x, y));
      }
    // Sorted by direction, so lower_bound can find each pixel's neighbours in the band.
    std::sort(band.begin(), band.end());
    int largest = 0;
    Pixel worst{0, 0};
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const double r = std::hypot(x - 100, y - 100);
        // Only pixels from radius 15 to the fully opaque radius 98.5 are compared.
        if (r < 15 || r > 98.5) continue;
        const double direction = directionOf(x, y);
        // 0u is the smallest colour, so lower_bound lands on the first band entry at or after this
        // direction.
        auto after = std::lower_bound(band.begin(), band.end(), std::make_pair(direction, 0u));
        // Past the last band direction the search wraps to the first, and before the first it
        // takes the last, so directions near ±180 compare across the seam, with AngleBetween
        // measuring the short way.
        if (after == band.end()) after = band.begin();
        const auto before = after == band.begin() ? band.end() - 1 : after - 1;
        const auto& closest =
            AngleBetween(after->first, direction) < AngleBetween(before->first, direction) ? *after : *before;
        const int difference = LargestChannelDifference(Wheels[w]->ReadPixel(x, y), closest.second);
        if (difference > largest) largest = difference, worst = {x, y};
      }
    EXPECT_LE(largest, 2) << WheelNames[w] << ", worst at (" << worst.X << ", " << worst.Y << ")";
  }
}

TEST_F(GeneratedImages, NeighbourOfThe210DegreePixelIsAlmostTheSame) {
  // Plain double arithmetic would read (22, 54) at 210 degrees instead of (22, 55).
  for (std::size_t w = 0; w < WheelCount; ++w)
    EXPECT_LE(LargestChannelDifference(Wheels[w]->ReadPixel(22, 54), Wheels[w]->ReadPixel(22, 55)), 2) << WheelNames[w];
}

// ---- The wheels' colours between the table rows -------------------------------------------------

TEST_F(GeneratedImages, LinearBlendOfNeighbouringRowsReproducesTheSamplingCircle) {
  // Allowed error per wheel, in the order Munsell, Itten, Kueppers.
  const int tolerance[WheelCount] = {14, 10, 9};
  for (std::size_t w = 0; w < WheelCount; ++w) {
    int largest = 0, worstAngle = 0;
    for (int angle = 0; angle < 360; ++angle) {
      // Angle 352 blends row 23 (345 degrees) with row 0 through the modulo, at t = 7 / 15.
      const FifteenDegreeRow& from = FifteenDegreeRows[angle / 15];
      const FifteenDegreeRow& to = FifteenDegreeRows[(angle / 15 + 1) % 24];
      const double t = (angle % 15) / 15.0;
      const std::uint32_t sample = Sample(w, angle);
      for (int i = 0; i < 3; ++i) {
        const double blend =
            ChannelOf(from.Colours[w], i) + t * (ChannelOf(to.Colours[w], i) - ChannelOf(from.Colours[w], i));
        // Rounded up, so any fraction of a unit counts as a whole one.
        const auto difference = static_cast<int>(std::ceil(std::fabs(ChannelOf(sample, i) - blend)));
        if (difference > largest) largest = difference, worstAngle = angle;
      }
    }
    EXPECT_LE(largest, tolerance[w]) << WheelNames[w] << ", worst at " << worstAngle << " degrees";
  }
}

TEST_F(GeneratedImages, KueppersIsFullySaturatedAndBrightWithHueFollowingTheAngle) {
  for (int angle = 0; angle < 360; ++angle) {
    SCOPED_TRACE(testing::Message() << angle << " degrees");
    const std::uint32_t c = Sample(KueppersWheel, angle);
    const int channels[] = {ChannelOf(c, 0), ChannelOf(c, 1), ChannelOf(c, 2)};
    // A largest channel of 255 and a smallest of 0 mean HSB saturation and brightness are both 1.
    EXPECT_EQ(*std::max_element(std::begin(channels), std::end(channels)), 255);
    EXPECT_EQ(*std::min_element(std::begin(channels), std::end(channels)), 0);
    // At 0 degrees, 0xFF0083 has hue 360 - 60 * 131 / 255 ≈ 329.2, within 4 of 330.
    EXPECT_LE(AngleBetween(ToHsb(c).Hue, 330.0 - angle), 4.0);
  }
}

TEST_F(GeneratedImages, MunsellAndIttenStayInTheirSaturationAndBrightnessRanges) {
  // HSB saturation and brightness over the 360 samples. The ranges are given to two decimals: the
  // lowest and highest sample of each round to them, so a wheel that is too pale, too dark or too
  // uniform fails as well.
  struct Range {
    std::size_t Wheel;
    double LowSaturation, HighSaturation, LowBrightness, HighBrightness;
  };
  // Munsell and Itten only; Kueppers is covered by the test above.
  const Range ranges[] = {{0, 0.37, 1.0, 0.49, 1.0}, {1, 0.51, 1.0, 0.53, 0.99}};
  // Inside lets each extreme pass its bound by half a hundredth, and Reached requires it within
  // half a hundredth of it, so both ends of every range must actually be met.
  constexpr double Inside = 0.005, Reached = 0.005;
  for (const Range& range : ranges) {
    SCOPED_TRACE(WheelNames[range.Wheel]);
    double lowS = 1, highS = 0, lowB = 1, highB = 0;
    for (int angle = 0; angle < 360; ++angle) {
      const Hsb c = ToHsb(Sample(range.Wheel, angle));
      lowS = std::min(lowS, c.Saturation), highS = std::max(highS, c.Saturation);
      lowB = std::min(lowB, c.Brightness), highB = std::max(highB, c.Brightness);
    }
    EXPECT_GE(lowS, range.LowSaturation - Inside);
    EXPECT_LE(highS, range.HighSaturation + Inside);
    EXPECT_GE(lowB, range.LowBrightness - Inside);
    EXPECT_LE(highB, range.HighBrightness + Inside);
    EXPECT_NEAR(lowS, range.LowSaturation, Reached);
    EXPECT_NEAR(highS, range.HighSaturation, Reached);
    EXPECT_NEAR(lowB, range.LowBrightness, Reached);
    EXPECT_NEAR(highB, range.HighBrightness, Reached);
  }
}

// ---- The ring -------------------------------------------------------------------------------------

TEST_F(GeneratedImages, RingIsBlackWithItsAlphaTable) {
  // Read as alpha[y][x]; the colour bytes are expected zero everywhere, so the ring is pure black
  // and varies only in alpha.
  constexpr std::uint8_t alpha[10][10] = {
      {0, 0, 25, 160, 243, 255, 208, 91, 0, 0},  {0, 46, 203, 172, 97, 79, 128, 211, 133, 0},
      {30, 203, 122, 0, 0, 0, 0, 34, 214, 109},  {159, 172, 0, 0, 0, 0, 0, 0, 64, 201},
      {242, 96, 0, 0, 0, 0, 0, 0, 5, 198},       {255, 79, 0, 0, 0, 0, 0, 0, 0, 195},
      {211, 128, 0, 0, 0, 0, 0, 0, 22, 203},     {90, 211, 33, 0, 0, 0, 0, 0, 140, 172},
      {0, 133, 213, 67, 5, 0, 27, 139, 220, 39}, {0, 1, 110, 201, 197, 195, 200, 173, 39, 0},
  };
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(Ring->ReadPixel(x, y), std::uint32_t{alpha[y][x]} << 24) << "(" << x << ", " << y << ")";
  // The top row's fully opaque pixel, checked as a whole value.
  EXPECT_EQ(Ring->ReadPixel(5, 0), 0xFF000000u);
  EXPECT_EQ(Ring->ReadPixel(4, 4), 0u);  // the pixel a marker samples, in the ring's middle
}

// ---- The stored files -----------------------------------------------------------------------------

TEST_F(GeneratedImages, EmbeddedFilesAreRgbaPngsWithGammaAndSoftwareChunks) {
  struct Expected {
    const char* Name;
    const char* File;
    std::uint32_t Side;
  };
  const Expected images[] = {{"_bin/Munsell.png", "Munsell.png", 200},
                             {"_bin/Itten.png", "Itten.png", 200},
                             {"_bin/Kueppers.png", "Kueppers.png", 200},
                             {"_bin/Selector.png", "Selector.png", 10}};
  // The fixed 8-byte PNG signature.
  constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Expected& image : images) {
    SCOPED_TRACE(image.Name);
    const ResourceData resource = Store.LookupResource(image.Name);
    ASSERT_NE(resource.Data, nullptr);
    const std::vector<unsigned char> bytes(resource.Data, resource.Data + resource.Size);
    // The embedded bytes must equal the file in the generated image directory byte for byte.
    EXPECT_EQ(bytes, ReadGeneratedFile(image.File)) << "the embedded bytes are the generated file";
    // At least the signature and a 25-byte IHDR chunk, 12 bytes of framing around 13 of data.
    ASSERT_GE(bytes.size(), 8u + 25u);
    ASSERT_TRUE(std::equal(std::begin(Signature), std::end(Signature), bytes.begin()));

    std::vector<std::string> chunkTypes;
    bool softwareText = false;
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
      const std::uint32_t length = BigEndian32(&bytes[at]);
      const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
      // Each chunk must end within the file before its data are read.
      ASSERT_LE(at + 12 + length, bytes.size()) << type;
      const unsigned char* data = &bytes[at + 8];
      if (type == "IHDR") {
        ASSERT_EQ(length, 13u);
        EXPECT_EQ(BigEndian32(data), image.Side);
        EXPECT_EQ(BigEndian32(data + 4), image.Side);
        // IHDR data: width at 0, height at 4, bit depth at 8, colour type at 9, interlace method
        // at 12.
        EXPECT_EQ(data[8], 8) << "bit depth";
        EXPECT_EQ(data[9], 6) << "colour type RGBA";
        EXPECT_EQ(data[12], 0) << "interlace";
      }
      // The tEXt keyword ends in a NUL; the explicit length 9 keeps that NUL in the prefix, so a
      // longer keyword that merely starts with "Software" does not count.
      if (type == "tEXt" &&
          std::string_view(reinterpret_cast<const char*>(data), length).starts_with(std::string_view("Software\0", 9)))
        softwareText = true;
      chunkTypes.push_back(type);
      at += 12 + length;
    }
    // The walk must end exactly at the file's end, so no partial chunk or trailing bytes remain.
    EXPECT_EQ(at, bytes.size()) << "chunks fill the file exactly";
    ASSERT_FALSE(chunkTypes.empty());
    EXPECT_EQ(chunkTypes.front(), "IHDR");
    EXPECT_EQ(chunkTypes.back(), "IEND");
    const auto gamma = std::find(chunkTypes.begin(), chunkTypes.end(), "gAMA");
    // With no IDAT, find returns end, and a found gAMA still lies before it.
    EXPECT_TRUE(gamma != chunkTypes.end() && gamma < std::find(chunkTypes.begin(), chunkTypes.end(), "IDAT"))
        << "a gAMA chunk before the image data";
    EXPECT_TRUE(softwareText);
  }
}

// ---- The program icon -----------------------------------------------------------------------------

// A colour circle: transparent corners, opaque inside, hue by direction with yellow at the top as
// on the wheels (hue 330 - a, a clockwise from the right).
void ExpectColourCircle(const Pixmap& icon, int side) {
  ASSERT_EQ(icon.Width, side);
  ASSERT_EQ(icon.Height, side);
  EXPECT_EQ(Alpha(icon.ReadPixel(0, 0)), 0);
  EXPECT_EQ(Alpha(icon.ReadPixel(side - 1, 0)), 0);
  EXPECT_EQ(Alpha(icon.ReadPixel(0, side - 1)), 0);
  EXPECT_EQ(Alpha(icon.ReadPixel(side - 1, side - 1)), 0);
  // Points lie at 0.8 of the half side from the centre, every 30 degrees; for side 16 at angle 0,
  // 8 + 6.4 truncates to x = 14, giving (14, 8).
  const double half = side / 2.0;
  for (int a = 0; a < 360; a += 30) {
    const double radians = a * std::acos(-1.0) / 180.0;
    const auto x = static_cast<int>(half + 0.8 * half * std::cos(radians));
    const auto y = static_cast<int>(half + 0.8 * half * std::sin(radians));
    const std::uint32_t c = icon.ReadPixel(x, y);
    EXPECT_EQ(Alpha(c), 255) << a;
    // The hue tolerance here is 8 degrees, twice that of the Kueppers wheel.
    EXPECT_LE(AngleBetween(ToHsb(c).Hue, 330.0 - a), 8.0) << a;
    EXPECT_GE(ToHsb(c).Saturation, 0.6) << a;
  }
}

TEST(ProgramIcon, PngsAtEveryIconSizeShowAColourCircle) {
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(side);
    const std::vector<unsigned char> png = ReadGeneratedFile("icon-" + std::to_string(side) + ".png");
    const std::unique_ptr<Pixmap> icon = DecodePng(png.data(), png.size());
    ASSERT_NE(icon, nullptr);
    ExpectColourCircle(*icon, side);
  }
}

TEST(ProgramIcon, IcoFileHoldsOne64PixelImageAsPng) {
  const std::vector<unsigned char> ico = ReadGeneratedFile("zirkelton.ico");
  // 22 bytes: a 6-byte header and one 16-byte directory entry.
  ASSERT_GE(ico.size(), 22u);
  EXPECT_EQ(LittleEndian(ico.data(), 2), 0u) << "reserved";
  EXPECT_EQ(LittleEndian(&ico[2], 2), 1u) << "type icon";
  EXPECT_EQ(LittleEndian(&ico[4], 2), 1u) << "one image";
  // Width and height are single bytes in the entry, so 64 is stored as is.
  EXPECT_EQ(ico[6], 64) << "width";
  EXPECT_EQ(ico[7], 64) << "height";
  EXPECT_EQ(ico[8], 0) << "no palette";
  EXPECT_EQ(ico[9], 0) << "reserved";
  EXPECT_EQ(LittleEndian(&ico[10], 2), 1u) << "planes";
  EXPECT_EQ(LittleEndian(&ico[12], 2), 32u) << "bits per pixel";
  const unsigned size = LittleEndian(&ico[14], 4), offset = LittleEndian(&ico[18], 4);
  // The image data follow directly after the one entry, and size plus offset equals the file's
  // length, so nothing trails them.
  EXPECT_EQ(offset, 22u);
  ASSERT_EQ(std::size_t{offset} + size, ico.size());
  const std::vector<unsigned char> payload(ico.begin() + offset, ico.end());
  EXPECT_EQ(payload, ReadGeneratedFile("icon-64.png"));
  const std::unique_ptr<Pixmap> icon = DecodePng(payload.data(), payload.size());
  ASSERT_NE(icon, nullptr);
  ExpectColourCircle(*icon, 64);
}

}  // namespace
