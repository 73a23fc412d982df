// SPDX-License-Identifier: MIT
#include "tcolor.h"

#include "complement_color.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// Holds three ints that stand for channels (Red, Green, Blue), HSB fields (Hue, Saturation,
// Brightness) or SetHSB arguments, depending on which helper reads it.
struct Triple {
  int A;
  int B;
  int C;
};

// Builds the trace text, for example "grey 128, 128, 128", so a failing row names itself and its
// three values.
std::string Describe(const char* what, const Triple& t) {
  return std::string(what) + " " + std::to_string(t.A) + ", " + std::to_string(t.B) + ", " + std::to_string(t.C);
}

void ExpectChannels(const TColor& color, const Triple& channels) {
  EXPECT_EQ(color.Red, channels.A);
  EXPECT_EQ(color.Green, channels.B);
  EXPECT_EQ(color.Blue, channels.C);
}

void ExpectHSB(const TColor& color, const Triple& hsb) {
  EXPECT_EQ(color.Hue, hsb.A);
  EXPECT_EQ(color.Saturation, hsb.B);
  EXPECT_EQ(color.Brightness, hsb.C);
}

// One SetRGB row: the channels passed in, which must also be stored unchanged, and the HSB they
// must give.
struct RGBCase {
  Triple Channels;
  Triple HSB;
  const char* Shows;
};

// One SetHSB row. StoredHue is what the Hue field must hold afterwards, which can differ from the
// argument: 390 is stored as 30, while -30 keeps its sign.
struct HSBCase {
  Triple Arguments;
  Triple Channels;
  int StoredHue;
  const char* Shows;
};

// Runs each row through SetRGB on one reused instance, so a field left over from an earlier row
// shows, and through NewRGB.
void CheckRGBRows(const RGBCase* begin, const RGBCase* end) {
  // One instance is reused across rows on purpose, so every row overwrites the fields the previous
  // row set.
  TColor reused;
  for (const RGBCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(Describe(c->Shows, c->Channels));
    // SetRGB is expected to return 0 for every row, including the extreme ones.
    EXPECT_EQ(reused.SetRGB(c->Channels.A, c->Channels.B, c->Channels.C), 0);
    ExpectChannels(reused, c->Channels);
    ExpectHSB(reused, c->HSB);

    // NewRGB must give the same fields as SetRGB on a fresh object.
    const std::unique_ptr<TColor> made = TColor::NewRGB(c->Channels.A, c->Channels.B, c->Channels.C);
    ExpectChannels(*made, c->Channels);
    ExpectHSB(*made, c->HSB);
  }
}

// Each row starts from channels that no conversion produces, so a conversion that leaves one
// unassigned fails the row.
void CheckHSBRows(const HSBCase* begin, const HSBCase* end) {
  for (const HSBCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(Describe(c->Shows, c->Arguments));
    TColor color;
    // 999999 lies far beyond anything a conversion in these rows yields, so an untouched channel
    // cannot pass by chance.
    color.Red = color.Green = color.Blue = 999999;
    EXPECT_EQ(color.SetHSB(c->Arguments.A, c->Arguments.B, c->Arguments.C), 0);
    ExpectChannels(color, c->Channels);
    // Saturation and Brightness must come back exactly as passed; only the hue may be reduced.
    ExpectHSB(color, {c->StoredHue, c->Arguments.B, c->Arguments.C});

    const std::unique_ptr<TColor> made = TColor::NewHSB(c->Arguments.A, c->Arguments.B, c->Arguments.C);
    ExpectChannels(*made, c->Channels);
    // For NewHSB only the channels and the stored hue are compared.
    EXPECT_EQ(made->Hue, c->StoredHue);
  }
}

// A default-built TColor must be all zeros, and its six fields must be int32 in the order Red,
// Green, Blue, Hue, Saturation, Brightness.
TEST(TColor, NewHasAllFieldsZeroInDeclaredOrder) {
  const TColor color;
  ExpectChannels(color, {0, 0, 0});
  ExpectHSB(color, {0, 0, 0});
  static_assert(
      std::is_same_v<decltype(TColor::Red), std::int32_t> && std::is_same_v<decltype(TColor::Green), std::int32_t> &&
      std::is_same_v<decltype(TColor::Blue), std::int32_t> && std::is_same_v<decltype(TColor::Hue), std::int32_t> &&
      std::is_same_v<decltype(TColor::Saturation), std::int32_t> &&
      std::is_same_v<decltype(TColor::Brightness), std::int32_t>);
  // Rising addresses prove the members are laid out in declaration order.
  EXPECT_LT(&color.Red, &color.Green);
  EXPECT_LT(&color.Green, &color.Blue);
  EXPECT_LT(&color.Blue, &color.Hue);
  EXPECT_LT(&color.Hue, &color.Saturation);
  EXPECT_LT(&color.Saturation, &color.Brightness);
}

TEST(TColor, ChannelsToHSBWorkedValues) {
  // Worked example for 5, 6, 0: green is largest, so d = 6 and the hue is 60 x (2 x 6 + 0 - 5) / 6
  // = 70 exactly. Saturation is 100 x 6 / 6 = 100, and brightness is 6 / 2.55 truncated to 2.
  const RGBCase cases[] = {
      {{255, 0, 0}, {0, 100, 100}, "pure red"},
      {{0, 255, 0}, {120, 100, 100}, "pure green"},
      {{0, 0, 255}, {240, 100, 100}, "pure blue"},
      {{255, 255, 0}, {60, 100, 100}, "red and green tie; red's formula"},
      {{255, 0, 255}, {300, 100, 100}, "red and blue tie; raw -60 wraps to 300"},
      {{0, 0, 0}, {0, 0, 0}, "black takes the grey path"},
      {{128, 128, 128}, {0, 0, 50}, "grey"},
      {{255, 255, 255}, {0, 0, 100}, "white"},
      {{254, 254, 254}, {0, 0, 99}, "brightness truncates"},
      {{127, 58, 16}, {22, 87, 49}, "colour value 0x7f3a10"},
      {{255, 0, 128}, {330, 100, 100}, "raw -30.1 truncates to -30"},
      {{255, 128, 0}, {30, 100, 100}, "orange"},
      {{128, 255, 0}, {89, 100, 100}, "chartreuse"},
      {{5, 6, 0}, {70, 100, 2}, "exact hue quotient (not 69)"},
      {{50, 21, 21}, {0, 58, 19}, "exact saturation quotient (not 57)"},
      {{1, 0, 0}, {0, 100, 0}, "darkest red"},
  };
  CheckRGBRows(std::begin(cases), std::end(cases));
}

TEST(TColor, HSBToChannelsWorkedValues) {
  // Channels are brightness times K, where K is the single-precision value nearest 2.55 and lies
  // slightly below it. So 100 x K = 254.99999... truncates to 254, not 255, and for the same
  // reason the colour's own HSB does not lead back to its channels.
  const HSBCase cases[] = {
      {{0, 100, 100}, {254, 0, 0}, 0, "full brightness gives 254"},
      {{0, 0, 100}, {254, 254, 254}, 0, "grey path"},
      {{0, 0, 0}, {0, 0, 0}, 0, "black"},
      {{120, 100, 100}, {0, 254, 0}, 120, "green"},
      {{30, 100, 100}, {254, 127, 0}, 30, "f exactly one half"},
      {{20, 100, 100}, {254, 84, 0}, 20, "f a little above one third"},
      {{60, 50, 50}, {127, 127, 63}, 60, "sector 1, f = 0"},
      {{200, 3, 100}, {247, 249, 254}, 200, "single-precision f"},
      {{359, 100, 100}, {254, 0, 2}, 359, "last degree"},
      {{0, 100, 20}, {50, 0, 0}, 0, "20 x K truncates to 50"},
      {{22, 87, 49}, {124, 56, 15}, 22, "the HSB of 127, 58, 16 does not lead back to it"},
      {{390, 100, 100}, {254, 127, 0}, 30, "Hue stored as 30"},
      {{-360, 100, 100}, {254, 0, 0}, 0, "Hue stored as 0"},
      {{0, 100, 0}, {0, 0, 0}, 0, "zero brightness with saturation"},
      {{777, 0, 40}, {101, 101, 101}, 57, "grey ignores the hue; 40 x K truncates to 101"},
  };
  CheckHSBRows(std::begin(cases), std::end(cases));
}

// Channels far outside 0..255: 64-bit intermediates, saturation 0 where max is 0 above a negative
// min, a saturation beyond the int32 range saturated to it, and the brightness as the exact quotient
// by K, which differs from (20 x max) / 51 from 2673907 on.
TEST(TColor, ChannelsAtTheExtremesOfInt) {
  // Worked example for INT_MAX, 0, INT_MIN: d = 2^32 - 1 needs 64 bits, saturation is 100 x
  // 4294967295 / 2147483647 = 200.00000005, which truncates to 200, and brightness is INT_MAX / K
  // = 842150465.5, which truncates to 842150465.
  const RGBCase cases[] = {
      {{0, -5, -10}, {30, 0, 0}, "max 0 above a negative min: saturation 0"},
      {{INT_MIN, 0, 0}, {180, 0, 0}, "max 0, min INT_MIN"},
      {{0, INT_MIN, INT_MIN}, {0, 0, 0}, "max 0 in red"},
      {{-10, -20, -30}, {30, -200, -3}, "all negative: the formulas run on"},
      {{-30, -20, -10}, {210, -200, -3}, "all negative, blue largest"},
      {{-1, -2, INT_MIN}, {59, INT_MIN, 0}, "negative saturation below int32 saturates"},
      {{1, 0, INT_MIN}, {59, INT_MAX, 0}, "saturation above int32 saturates"},
      {{INT_MAX, 0, INT_MIN}, {30, 200, 842150465}, "difference 2^32 - 1"},
      {{INT_MAX, INT_MIN, INT_MIN}, {0, 200, 842150465}, "red against INT_MIN"},
      {{INT_MIN, INT_MAX, INT_MIN}, {120, 200, 842150465}, "green against INT_MIN"},
      {{INT_MIN, INT_MIN, INT_MAX}, {240, 200, 842150465}, "blue against INT_MIN"},
      {{INT_MIN + 1, INT_MIN, INT_MIN}, {0, 0, -842150465}, "negative max"},
      {{INT_MAX, INT_MAX, INT_MAX}, {0, 0, 842150465}, "grey INT_MAX"},
      {{INT_MIN, INT_MIN, INT_MIN}, {0, 0, -842150465}, "grey INT_MIN"},
      {{2673906, 0, 0}, {0, 100, 1048590}, "last max where (20 x max) / 51 agrees"},
      {{2673907, 0, 0}, {0, 100, 1048591}, "first max where (20 x max) / 51 is one less"},
      {{2673907, 2673907, 2673907}, {0, 0, 1048591}, "the same on the grey path"},
      {{300, -5, 1000}, {258, 100, 392}, "channels stored unmasked"},
  };
  CheckRGBRows(std::begin(cases), std::end(cases));
}

// HSB fields far outside their ranges: every level is the exact value truncated, also where double
// arithmetic would lose the last unit, channels beyond the int32 range saturate to it, and a hue
// outside 0..359 converts as its value reduced into 0..359 while the stored Hue keeps its sign.
TEST(TColor, HSBAtTheExtremesOfInt) {
  // Stored hues come from C++'s truncating remainder: INT_MIN % 360 = -128, because 2147483648 =
  // 5965232 x 360 + 128. The conversion itself uses the reduced value 360 - 128 = 232.
  const HSBCase cases[] = {
      {{-30, 100, 100}, {254, 0, 127}, -30, "-30 converts as 330"},
      {{INT_MIN, 100, 100}, {0, 33, 254}, -128, "INT_MIN converts as 232"},
      {{INT_MAX, 100, 100}, {0, 254, 28}, 127, "INT_MAX converts as 127"},
      {{0, 100, 842150465}, {2147483645, 0, 0}, 0, "largest brightness whose channel fits"},
      {{0, 100, 842150466}, {INT_MAX, 0, 0}, 0, "next brightness saturates"},
      {{0, 0, -842150465}, {-2147483645, -2147483645, -2147483645}, 0, "lowest grey that fits"},
      {{0, 0, -842150466}, {INT_MIN, INT_MIN, INT_MIN}, 0, "next grey saturates"},
      {{0, 0, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX}, 0, "grey INT_MAX"},
      {{0, 0, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN}, 0, "grey INT_MIN"},
      {{0, INT_MAX, 1}, {2, -54760828, -54760828}, 0, "saturation INT_MAX"},
      {{20, INT_MAX, 1}, {2, -36507217, -54760828}, 20, "saturation INT_MAX with f near one third"},
      {{0, INT_MIN, 1}, {2, 54760833, 54760833}, 0, "saturation INT_MIN"},
      {{INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MAX, INT_MIN}, 127, "all INT_MAX"},
      {{INT_MIN, INT_MIN, INT_MIN}, {INT_MIN, INT_MIN, INT_MIN}, -128, "all INT_MIN"},
      {{INT_MIN, INT_MAX, INT_MIN}, {INT_MAX, INT_MAX, INT_MIN}, -128, "mixed extremes"},
      {{11, 438717, -1979}, {-5046, 18075651, 22134586}, 11, "t is 7088491.9999999994, not 7088492"},
      {{7, 37778511, -2113}, {-5388, 1798075083, 2035557413}, 7, "t just short of 705127498"},
      {{1, 575911869, 83}, {211, -1198601944, -1218917235}, 1, "t just beyond -470039987"},
      {{1, INT_MAX, 1}, {2, -53848147, -54760828}, 1, "saturation INT_MAX with the finest f"},
      {{59, INT_MIN, -1}, {-2, -912680, -54760833}, 59, "saturation INT_MIN, brightness -1"},
      {{45, INT_MAX, -3}, {-7, 41070615, 164282487}, 45, "saturation INT_MAX, f exactly three quarters"},
      {{1, INT_MAX, INT_MIN}, {INT_MIN, INT_MAX, INT_MAX}, 1, "the largest products saturate"},
      {{200, -50, 100}, {382, 295, 254}, 200, "negative saturation"},
      {{100, 100, -100}, {-84, -254, 0}, 100, "negative brightness"},
  };
  CheckHSBRows(std::begin(cases), std::end(cases));
}

// Compares hues far outside the circle with the same colour built from the reduced hue, both
// through a direct ConvertFromHSB and through SetHSB.
TEST(TColor, HueOutsideTheCircleConvertsAsItsReducedValue) {
  const Triple levels[] = {{0, 100, 100}, {0, 3, 100}, {0, 87, 49}, {0, 50, 1}};
  const int farHues[] = {INT_MIN, INT_MIN + 1, INT_MIN + 359, INT_MAX - 359, INT_MAX - 1, INT_MAX};
  auto check = [](int hue, const Triple& level) {
    // Maps any int into 0..359: hue % 360 lies in -359..359, so adding 360 cannot overflow. For
    // example, -30 gives (-30 + 360) % 360 = 330.
    const int reduced = (hue % 360 + 360) % 360;
    TColor expected;
    // The reference is built with a hue already in range, so its channels do not depend on how the
    // hue gets reduced.
    expected.SetHSB(reduced, level.B, level.C);

    // Written into the field directly, so no rem 360 happens before the conversion.
    TColor written;
    written.Hue = hue;
    written.Saturation = level.B;
    written.Brightness = level.C;
    // The fields are written directly, so the conversion has to do its own reduction, and it must
    // leave Hue as written.
    written.ConvertFromHSB();
    EXPECT_EQ(written.Hue, hue);
    ExpectChannels(written, {expected.Red, expected.Green, expected.Blue});

    TColor set;
    set.SetHSB(hue, level.B, level.C);
    // SetHSB keeps only the truncated remainder, so a negative hue stays negative, for example -30
    // stays -30.
    EXPECT_EQ(set.Hue, hue % 360);
    ExpectChannels(set, {expected.Red, expected.Green, expected.Blue});
  };
  for (const Triple& level : levels) {
    // Three full turns each way cover every sector boundary in both signs.
    for (int hue = -1080; hue <= 1080; ++hue) {
      SCOPED_TRACE(Describe("hue, saturation, brightness", {hue, level.B, level.C}));
      check(hue, level);
    }
    // The ends of the int range, where any reduction that adds to or subtracts from the hue before
    // the remainder would overflow.
    for (const int hue : farHues) {
      SCOPED_TRACE(Describe("hue, saturation, brightness", {hue, level.B, level.C}));
      check(hue, level);
    }
  }
}

// The calls go through a base reference, yet ComplementColor's conversion decides the result: red
// gives hue 180 instead of 0.
TEST(TColor, DerivedConversionsChangeWhatTheOperationsCompute) {
  ComplementColor derived;
  TColor& base = derived;
  base.SetRGB(255, 0, 0);
  ExpectHSB(derived, {180, 100, 100});
  base.SetHSB(120, 100, 100);
  // 254, 0, 254 is the complement of what hue 120 gives in TColor (0, 254, 0).
  ExpectChannels(derived, {254, 0, 254});

  // The templated factories return a unique_ptr to the requested derived type, and their fields
  // come from that type's conversions.
  auto fromRGB = TColor::NewRGB<ComplementColor>(0, 0, 255);
  static_assert(std::is_same_v<decltype(fromRGB), std::unique_ptr<ComplementColor>>);
  ExpectHSB(*fromRGB, {60, 100, 100});

  auto fromHSB = TColor::NewHSB<ComplementColor>(0, 100, 100);
  static_assert(std::is_same_v<decltype(fromHSB), std::unique_ptr<ComplementColor>>);
  ExpectChannels(*fromHSB, {0, 254, 254});

  // Without a template argument, the factories build a plain TColor.
  static_assert(std::is_same_v<decltype(TColor::NewRGB(0, 0, 0)), std::unique_ptr<TColor>>);
}

}  // namespace
