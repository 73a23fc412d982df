// SPDX-License-Identifier: MIT
#include "readouts.h"

#include "complement_color.h"
#include "tcolor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct ReadoutCase {
  std::uint32_t Colour;
  int Hue;
  const char* Hex;
};

// Fills the converter with values no hue readout leaves behind, so a readout that depends on them shows.
void Clutter(TColor& converter) {
  converter.Red = converter.Green = converter.Blue = -7;
  converter.Hue = converter.Saturation = converter.Brightness = 4321;
}

TEST(Readouts, HueAndHexOfWorkedColours) {
  const ReadoutCase cases[] = {
      {0xFFFF0000u, 0, "ff0000"},   {0xFF00FF00u, 120, "00ff00"}, {0xFF0000FFu, 240, "0000ff"},
      {0xFF7F3A10u, 22, "7f3a10"},  {0xFFFF0080u, 330, "ff0080"}, {0xFF050600u, 70, "050600"},  // leading zeros stay
      {0xFFB4B4B4u, 0, "b4b4b4"},   {0xFFFFFFFFu, 0, "ffffff"},   {0x00000000u, 0, "000000"},
      {0x800A0B0Cu, 210, "0a0b0c"},  // the alpha byte plays no part, whatever its value and sign
      {0x12345678u, 210, "345678"},
  };
  TColor converter;
  for (const ReadoutCase& c : cases) {
    SCOPED_TRACE(c.Hex);
    Clutter(converter);
    EXPECT_EQ(HueText(converter, c.Colour), c.Hue);
    EXPECT_EQ(HexCode(c.Colour), c.Hex);
  }
}

TEST(Readouts, HueTextOverwritesAllSixFieldsOfTheConverter) {
  TColor converter;
  Clutter(converter);
  HueText(converter, 0x007F3A10u);
  EXPECT_EQ(converter.Red, 127);
  EXPECT_EQ(converter.Green, 58);
  EXPECT_EQ(converter.Blue, 16);
  EXPECT_EQ(converter.Hue, 22);
  EXPECT_EQ(converter.Saturation, 87);
  EXPECT_EQ(converter.Brightness, 49);
}

// Every value of each channel byte, under alphas of both signs: the split must take the right bits
// by unsigned shifts, whatever stands in the other bytes.
TEST(Readouts, EachChannelByteLandsInItsPlace) {
  const std::uint32_t alphas[] = {0x00u, 0x01u, 0x7Fu, 0x80u, 0xFFu};
  const std::uint32_t others = 0x5Au;
  TColor converter;
  TColor direct;
  for (const std::uint32_t alpha : alphas) {
    for (int position = 0; position < 3; ++position) {
      for (std::uint32_t value = 0; value < 256; ++value) {
        std::uint32_t channels[3] = {others, 0xC3u, others};
        channels[position] = value;
        const std::uint32_t colour = alpha << 24 | channels[0] << 16 | channels[1] << 8 | channels[2];

        char expectedHex[7];
        std::snprintf(expectedHex, sizeof expectedHex, "%02x%02x%02x", channels[0], channels[1], channels[2]);
        direct.SetRGB(static_cast<int>(channels[0]), static_cast<int>(channels[1]), static_cast<int>(channels[2]));

        SCOPED_TRACE(colour);
        EXPECT_EQ(HexCode(colour), expectedHex);
        EXPECT_EQ(HueText(converter, colour), direct.Hue);
      }
    }
  }
}

TEST(Readouts, HexDigitGivesLowercaseDigits) {
  for (int n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    const char expected = n < 10 ? static_cast<char>('0' + n) : static_cast<char>('a' + (n - 10));
    EXPECT_EQ(HexDigit(n), expected);
  }
}

TEST(Readouts, HexDigitOutsideItsRangeUsesTheLowFourBits) {
  const struct {
    int N;
    char Digit;
  } cases[] = {{16, '0'}, {31, 'f'}, {-1, 'f'}, {-16, '0'}, {INT32_MIN, '0'}, {INT32_MAX, 'f'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.N);
    EXPECT_EQ(HexDigit(c.N), c.Digit);
  }
}

// The readout runs the colour through the converter's own conversion.
TEST(Readouts, HueTextUsesTheConvertersOwnConversion) {
  ComplementColor converter;
  EXPECT_EQ(HueText(converter, 0xFFFF0000u), 180);
}

}  // namespace
