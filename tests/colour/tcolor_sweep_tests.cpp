// SPDX-License-Identifier: MIT
// Exhaustive sweeps of both conversions over the whole domain the application can reach, and HSB
// fields over the whole int range, against a reference in exact integer arithmetic. The reference
// shares no code with the conversions: it checks each RGB-to-HSB result against the inequalities that
// define a quotient truncated toward zero, it finds the single-precision sector position from the
// rational n / 60 without floating point, each with its own power of two, and it takes every HSB
// level as a quotient of magnitudes in 128 bits.

#include "tcolor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

namespace {

// K, the single-precision number nearest to 2.55, is exactly KNumerator / KDenominator.
constexpr std::int64_t KNumerator = 10695475;
constexpr std::int64_t KDenominator = 4194304;
static_assert(static_cast<double>(2.55f) == static_cast<double>(KNumerator) / KDenominator);

// Reports the first few failing inputs in full and counts the rest, so a broken formula gives one
// readable message instead of millions.
class FailureLog {
 public:
  void Add(const std::string& message) {
    if (count_++ < 10) ADD_FAILURE() << message;
  }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

// True when r is num / den truncated toward zero; den > 0.
bool IsTruncatedQuotient(std::int64_t r, std::int64_t num, std::int64_t den) {
  if (num >= 0) return r >= 0 && r * den <= num && num < (r + 1) * den;
  return r <= 0 && r * den >= num && num > (r - 1) * den;
}

// The HSB the channels must give, checked as inequalities. The branch tests blue first and red last,
// the reverse of the conversion; where channels tie the formulas agree after the wrap.
bool HSBMatchesChannels(const TColor& c, std::int64_t r, std::int64_t g, std::int64_t b) {
  const std::int64_t max = std::max({r, g, b});
  const std::int64_t min = std::min({r, g, b});
  // trunc(max / K); for 0..255 this is also trunc(max / 2.55).
  const bool brightness = IsTruncatedQuotient(c.Brightness, max * KDenominator, KNumerator) &&
                          IsTruncatedQuotient(c.Brightness, 20 * max, 51);
  if (max == min) return brightness && c.Hue == 0 && c.Saturation == 0;

  const std::int64_t d = max - min;
  std::int64_t rawTimesD;  // the hue before the wrap, times d
  if (b == max) {
    rawTimesD = 60 * (4 * d + r - g);
  } else if (g == max) {
    rawTimesD = 60 * (2 * d + b - r);
  } else {
    rawTimesD = 60 * (g - b);
  }
  // The raw hue is truncated first and then wrapped into 0..359, so the stored hue h stands for a
  // truncated raw value of h or h - 360.
  const bool hue = c.Hue >= 0 && c.Hue < 360 &&
                   (IsTruncatedQuotient(c.Hue, rawTimesD, d) || IsTruncatedQuotient(c.Hue - 360, rawTimesD, d));
  const bool saturation = IsTruncatedQuotient(c.Saturation, 100 * d, max);
  return brightness && hue && saturation;
}

TEST(TColorSweep, EveryChannelTripleGivesTheExactHSB) {
  TColor color;
  FailureLog failures;
  for (int r = 0; r < 256; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (int b = 0; b < 256; ++b) {
        color.SetRGB(r, g, b);
        if (!HSBMatchesChannels(color, r, g, b)) {
          std::ostringstream message;
          message << "channels " << r << ", " << g << ", " << b << " gave HSB " << color.Hue << ", " << color.Saturation
                  << ", " << color.Brightness;
          failures.Add(message.str());
        }
      }
    }
  }
  EXPECT_EQ(failures.Count(), 0);
}

// The single-precision number nearest to n / 60, n = 0..59, as Numerator / 2^Shift: 24 significant
// bits, ties to even, found with integers alone.
struct ExactFloat {
  std::int64_t Numerator;
  int Shift;
};

ExactFloat NearestFloatToSixtieths(int n) {
  if (n == 0) return {0, 0};
  int shift = 0;
  while ((std::int64_t{n} << shift) < (std::int64_t{60} << 23)) ++shift;
  // Now 2^23 <= n * 2^shift / 60 < 2^24.
  const std::int64_t scaled = std::int64_t{n} << shift;
  std::int64_t numerator = scaled / 60;
  const std::int64_t rest = scaled % 60;
  if (2 * rest > 60 || (2 * rest == 60 && numerator % 2 == 1)) ++numerator;
  return {numerator, shift};
}

double ToDouble(const ExactFloat& f) {
  return static_cast<double>(f.Numerator) / static_cast<double>(std::int64_t{1} << f.Shift);
}

TEST(TColorSweep, ReferenceSectorPositionIsTheNearestFloat) {
  struct PositionCase {
    int Degrees;
    double Position;
  };
  const PositionCase cases[] = {
      {0, 0.0}, {15, 0.25}, {20, 0.3333333432674408}, {30, 0.5}, {40, 0.6666666865348816}, {45, 0.75},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.Degrees);
    EXPECT_EQ(ToDouble(NearestFloatToSixtieths(c.Degrees)), c.Position);
  }
}

__extension__ typedef __int128 Int128;

// num / den truncated toward zero, from the quotient of the magnitudes.
Int128 TruncatedQuotient(Int128 num, Int128 den) {
  const Int128 magnitude = (num < 0 ? -num : num) / (den < 0 ? -den : den);
  return (num < 0) != (den < 0) ? -magnitude : magnitude;
}

std::int64_t ClampToInt32(Int128 value) {
  return static_cast<std::int64_t>(std::clamp<Int128>(value, INT_MIN, INT_MAX));
}

// trunc(level * K), clamped to the int32 range as the conversion saturates its channels.
std::int64_t ScaleByK(Int128 level) { return ClampToInt32(TruncatedQuotient(level * KNumerator, KDenominator)); }

// The exact channels for any int fields, the hue reduced into 0..359 for its sector.
std::array<std::int64_t, 3> ExactChannels(int h, int s, int b) {
  if (s == 0) {
    const std::int64_t grey = ScaleByK(b);
    return {grey, grey, grey};
  }
  if (b == 0) return {0, 0, 0};

  // Which level each channel takes, by sector.
  enum Level { V, P, Q, T };
  constexpr Level ChannelLevels[6][3] = {
      {V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q},
  };
  const int hue = h >= 0 ? h % 360 : 359 - (-(h + 1)) % 360;
  const int sector = hue / 60;
  const ExactFloat f = NearestFloatToSixtieths(hue - 60 * sector);
  const Int128 one = Int128{1} << f.Shift;

  // Every level is b times a fraction of 100 percent, with f = Numerator / one exactly.
  std::int64_t levels[4];
  levels[V] = ScaleByK(b);
  levels[P] = ScaleByK(TruncatedQuotient(Int128{b} * (100 - Int128{s}), 100));
  levels[Q] = ScaleByK(TruncatedQuotient(Int128{b} * (100 * one - Int128{s} * f.Numerator), 100 * one));
  levels[T] = ScaleByK(TruncatedQuotient(Int128{b} * (100 * one - s * (one - f.Numerator)), 100 * one));
  return {levels[ChannelLevels[sector][0]], levels[ChannelLevels[sector][1]], levels[ChannelLevels[sector][2]]};
}

// SetHSB, then the channels against the reference and the stored fields as SetHSB keeps them.
void CheckSetHSB(TColor& color, int h, int s, int b, FailureLog& failures) {
  const std::array<std::int64_t, 3> expected = ExactChannels(h, s, b);
  color.SetHSB(h, s, b);
  if (color.Red != expected[0] || color.Green != expected[1] || color.Blue != expected[2] || color.Hue != h % 360 ||
      color.Saturation != s || color.Brightness != b) {
    std::ostringstream message;
    message << "HSB " << h << ", " << s << ", " << b << " gave channels " << color.Red << ", " << color.Green << ", "
            << color.Blue << ", expected " << expected[0] << ", " << expected[1] << ", " << expected[2];
    failures.Add(message.str());
  }
}

TEST(TColorSweep, EveryHueSaturationAndBrightnessGivesTheExactChannels) {
  TColor color;
  FailureLog failures;
  for (int h = 0; h < 360; ++h) {
    for (int s = 0; s <= 100; ++s) {
      for (int b = 0; b <= 100; ++b) CheckSetHSB(color, h, s, b, failures);
    }
  }
  EXPECT_EQ(failures.Count(), 0);
}

// Random fields over the whole int range, where most channels saturate, and saturations from the
// size where double arithmetic first loses the last unit, with brightnesses that keep the channels
// in range.
TEST(TColorSweep, LargeFieldsGiveTheExactChannels) {
  std::mt19937_64 random(20261216);
  std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
  std::uniform_int_distribution<int> largeSaturation(400000, INT_MAX);
  std::uniform_int_distribution<int> smallBrightness(-10000, 10000);
  std::uniform_int_distribution<int> hueOnTheCircle(0, 359);
  TColor color;
  FailureLog failures;
  for (int i = 0; i < 200000; ++i) {
    CheckSetHSB(color, anyInt(random), anyInt(random), anyInt(random), failures);
    const int s = (i % 2 == 0 ? 1 : -1) * largeSaturation(random);
    CheckSetHSB(color, hueOnTheCircle(random), s, smallBrightness(random), failures);
  }
  EXPECT_EQ(failures.Count(), 0);
}

// The inverse of a modulo m when they are coprime, else 0.
Int128 InverseModulo(Int128 a, Int128 m) {
  Int128 r0 = m, r1 = ((a % m) + m) % m, t0 = 0, t1 = 1;
  while (r1 != 0) {
    const Int128 k = r0 / r1;
    std::tie(r0, r1) = std::pair{r1, r0 - k * r1};
    std::tie(t0, t1) = std::pair{t1, t0 - k * t1};
  }
  return r0 == 1 ? ((t0 % m) + m) % m : 0;
}

// Saturations chosen so that the exact q or t lies within 2 / (100 x 2^n) of a whole number, with
// the level's fraction in lowest terms as m / 2^n: there a level rounded to double can come out one
// unit off.
TEST(TColorSweep, LevelsNextToAWholeNumberTruncateExactly) {
  TColor color;
  FailureLog failures;
  int checked = 0;
  for (const int degrees : {1, 7, 11, 23, 37, 53, 59}) {
    const ExactFloat f = NearestFloatToSixtieths(degrees);
    const Int128 one = Int128{1} << f.Shift;
    // Sector 0 shows t, made with 1 - f; sector 1 shows q, made with f.
    const std::pair<int, Int128> levels[] = {{degrees, one - f.Numerator}, {60 + degrees, f.Numerator}};
    for (auto [hue, fraction] : levels) {
      Int128 denominator = one;
      while (fraction % 2 == 0) {
        fraction /= 2;
        denominator /= 2;
      }
      const Int128 modulus = 100 * denominator;
      for (int b = -3000; b <= 3000; ++b) {
        const Int128 inverse = InverseModulo(b * fraction, modulus);
        if (inverse == 0) continue;
        for (const int residue : {1, -1, 2, -2}) {
          // b x s x m = residue modulo 100 x 2^n puts the level's numerator there.
          const Int128 s = ((residue * inverse) % modulus + modulus) % modulus;
          for (const Int128 candidate : {s, s - modulus}) {
            if (candidate < INT_MIN || candidate > INT_MAX) continue;
            CheckSetHSB(color, hue, static_cast<int>(candidate), b, failures);
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 100000);  // the construction found saturations in the int range
  EXPECT_EQ(failures.Count(), 0);
}

}  // namespace
