// SPDX-License-Identifier: MIT
// Exhaustive sweeps of both conversions over the whole domain the application can reach, against a
// reference in exact integer arithmetic. The reference shares no code with the conversions: it checks
// each result against the inequalities that define a quotient truncated toward zero, and it finds the
// single-precision sector position from the rational n / 60 without floating point.

#include "tcolor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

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
                   (IsTruncatedQuotient(c.Hue, rawTimesD, d) ||
                    IsTruncatedQuotient(c.Hue - 360, rawTimesD, d));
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
          message << "channels " << r << ", " << g << ", " << b << " gave HSB " << color.Hue << ", "
                  << color.Saturation << ", " << color.Brightness;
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

// trunc(level * K) for a level of 0 or more.
std::int64_t ScaleByK(std::int64_t level) { return level * KNumerator / KDenominator; }

TEST(TColorSweep, EveryHueSaturationAndBrightnessGivesTheExactChannels) {
  // Which level each channel takes, by sector.
  enum Level { V, P, Q, T };
  constexpr Level ChannelLevels[6][3] = {
      {V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q},
  };

  TColor color;
  FailureLog failures;
  for (int h = 0; h < 360; ++h) {
    const int sector = h / 60;
    const ExactFloat f = NearestFloatToSixtieths(h - 60 * sector);
    const std::int64_t one = std::int64_t{1} << f.Shift;
    for (int s = 0; s <= 100; ++s) {
      for (int b = 0; b <= 100; ++b) {
        std::int64_t expected[3];
        if (s == 0 || b == 0) {
          const std::int64_t grey = s == 0 ? ScaleByK(b) : 0;
          expected[0] = expected[1] = expected[2] = grey;
        } else {
          // Every level is b times a fraction of 100 percent, with f = Numerator / one exactly.
          std::int64_t levels[4];
          levels[V] = ScaleByK(b);
          levels[P] = ScaleByK(b * (100 - s) / 100);
          levels[Q] = ScaleByK(b * (100 * one - s * f.Numerator) / (100 * one));
          levels[T] = ScaleByK(b * (100 * one - s * (one - f.Numerator)) / (100 * one));
          for (int channel = 0; channel < 3; ++channel) {
            expected[channel] = levels[ChannelLevels[sector][channel]];
          }
        }
        color.SetHSB(h, s, b);
        if (color.Red != expected[0] || color.Green != expected[1] || color.Blue != expected[2] ||
            color.Hue != h || color.Saturation != s || color.Brightness != b) {
          std::ostringstream message;
          message << "HSB " << h << ", " << s << ", " << b << " gave channels " << color.Red << ", "
                  << color.Green << ", " << color.Blue << ", expected " << expected[0] << ", "
                  << expected[1] << ", " << expected[2];
          failures.Add(message.str());
        }
      }
    }
  }
  EXPECT_EQ(failures.Count(), 0);
}

}  // namespace
