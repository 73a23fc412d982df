// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "marker_scene.h"

// A colour marker: a ring on the circle of radius 90 around the wheel's centre, and a text field
// on the circle of radius 53 that shows the wheel colour in the middle of the ring.
class TIndex {
 public:
  std::int32_t Offset = 0;           // angle of the ring and of the sampled pixel from the base angle
  std::int32_t OffsetTextField = 0;  // angle of the text field from the base angle
  std::uint32_t Color = 0;           // the wheel pixel last sampled, 0xAARRGGBB
  Gadget* TextField = nullptr;
  Gadget* Selector = nullptr;

  // Creates no gadgets.
  explicit TIndex(const MarkerScene& scene) : Scene(scene) {}

  // Places the ring and the text field for the base angle, samples the wheel under the ring and
  // rewrites the text. Visibility and the enabled state stay as they are.
  void Position(std::int32_t angle);
  // Rewrites the text from Color, as a hex code in display mode 1, else as the hue number.
  void TextIndex();

 private:
  const MarkerScene& Scene;
};

// Creates the five markers with their gadgets in the wheel panel, all hidden.
void CreateMarkers(MarkerScene& scene);
// Places all five markers for the base angle, hidden ones included.
void UpdateMarkers(MarkerScene& scene, std::int32_t angle);
