// SPDX-License-Identifier: MIT
// The program's own numbers, digested: the circle points of the markers (the pixel sampled, the
// ring's corner, the field's corner), the two readouts of every colour, and the drag's base angle
// over a square of pointer positions. Built natively and for WebAssembly, where long double is
// another format and the maths library another; the two must print the same lines, which the web
// build's tests compare (numbers_equal_native.sh). Each line is one stretch of inputs with an
// FNV-1a hash of every result in it, so a difference names the stretch it lies in.
#include <cstdint>
#include <cstdio>
#include <string>

#include "circle_point.h"
#include "event_loop.h"
#include "readouts.h"
#include "tcolor.h"

namespace {

class Digest {
 public:
  void Add(std::int64_t value) {
    for (int i = 0; i < 8; ++i) {
      Hash ^= static_cast<std::uint64_t>(value) >> (8 * i) & 255;
      Hash *= 0x100000001b3u;
    }
  }
  void Add(const std::string& text) {
    for (const char c : text) Add(static_cast<std::int64_t>(static_cast<unsigned char>(c)));
  }
  void Print(const char* what, std::int64_t first, std::int64_t last) {
    std::printf("%s %lld..%lld %016llx\n", what, static_cast<long long>(first), static_cast<long long>(last),
                static_cast<unsigned long long>(Hash));
    Hash = 0xcbf29ce484222325u;
  }

 private:
  std::uint64_t Hash = 0xcbf29ce484222325u;
};

// The marker's points at `angle`: the sampled pixel and the ring's corner on the ring circle, the
// field's corner on the text circle, each truncated toward zero as the marker does.
void AddCirclePoints(Digest& digest, std::int64_t angle) {
  const double ringX = CirclePointX(angle, 90), ringY = CirclePointY(angle, 90);
  const double textX = CirclePointX(angle, 53), textY = CirclePointY(angle, 53);
  for (const double value : {ringX, ringY}) digest.Add(static_cast<std::int64_t>(value));
  for (const double value : {ringX - 4, ringY - 4, textX - 23, textY - 8}) digest.Add(static_cast<std::int64_t>(value));
}

void CirclePoints(Digest& digest, std::int64_t from, std::int64_t to, std::int64_t stretch) {
  for (std::int64_t first = from; first < to; first += stretch) {
    const std::int64_t last = first + stretch - 1 < to ? first + stretch - 1 : to - 1;
    for (std::int64_t angle = first; angle <= last; ++angle) AddCirclePoints(digest, angle);
    digest.Print("circle", first, last);
  }
}

}  // namespace

int main() {
  Digest digest;
  // Every angle a drag gives and far beyond, then stretches near the ends of the 32-bit range and
  // at a few large angles, where the argument reduction of sine and cosine works hardest.
  CirclePoints(digest, -400000, 400000, 100000);
  constexpr std::int64_t Far[] = {-2147483648LL, 2147483648LL, 1000000000LL, -50000000LL, 123000000LL};
  for (const std::int64_t centre : Far) CirclePoints(digest, centre - 100000, centre + 100000, 200000);

  // Both readouts of every colour, one stretch for each red.
  TColor converter;
  for (std::uint32_t red = 0; red < 256; ++red) {
    for (std::uint32_t rest = 0; rest < 65536; ++rest) {
      const std::uint32_t colour = 0xFF000000u | red << 16 | rest;
      digest.Add(HueText(converter, colour));
      digest.Add(HexCode(colour));
    }
    digest.Print("readouts red", red, red);
  }

  // The base angle of a drag move to every position of a square around the wheel, for each
  // offset the schemes give a marker, one stretch for each row.
  constexpr int Offsets[] = {0, 30, 120, 150, 165, 180, 195, 210, 240, 330};
  for (int y = -300; y <= 500; ++y) {
    for (int x = -300; x <= 500; ++x)
      for (const int offset : Offsets) digest.Add(DragAngle(x, y, offset, 7));
    digest.Print("drag row", y, y);
  }
}
