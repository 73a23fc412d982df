// SPDX-License-Identifier: MIT
#include "readouts.h"

#include <cstddef>

#include "tcolor.h"

namespace {

struct Channels {
  int Red;
  int Green;
  int Blue;
};

// Unsigned shifts and masks, so each channel is 0..255 whatever the alpha byte and the sign.
Channels SplitColour(std::uint32_t colour) {
  return {static_cast<int>((colour >> 16) & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
          static_cast<int>(colour & 0xFFu)};
}

}  // namespace

int HueText(TColor& colorConverter, std::uint32_t colour) {
  const Channels channels = SplitColour(colour);
  colorConverter.SetRGB(channels.Red, channels.Green, channels.Blue);
  return colorConverter.Hue;
}

std::string HexCode(std::uint32_t colour) {
  const Channels channels = SplitColour(colour);
  // Six characters fit in the string's own storage, so this allocates nothing.
  std::string code(6, '0');
  std::size_t index = 0;
  for (const int channel : {channels.Red, channels.Green, channels.Blue}) {
    code[index++] = HexDigit(channel / 16);
    code[index++] = HexDigit(channel % 16);
  }
  return code;
}

char HexDigit(int n) {
  static constexpr char Digits[] = "0123456789abcdef";
  return Digits[static_cast<unsigned>(n) & 15u];
}
