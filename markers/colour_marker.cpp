// SPDX-License-Identifier: MIT
#include "colour_marker.h"

#include <string>
#include <string_view>

#include "circle_points_memo.h"
#include "pixmap.h"
#include "readouts.h"
#include "toolkit.h"

namespace {

constexpr int RingRadius = 90;
constexpr int TextRadius = 53;
constexpr int TextWidth = 48;

// Both circles' points, for every marker: the program has one wheel.
CirclePointsMemo& RingPoints() {
  static CirclePointsMemo points(RingRadius);
  return points;
}
CirclePointsMemo& TextPoints() {
  static CirclePointsMemo points(TextRadius);
  return points;
}

// The corner offset is subtracted from the double sum, and the result truncated toward zero.
int Corner(double point, int offset) { return static_cast<int>(point - offset); }

// Every readout shows whole in the field, its widest included: six of one hex digit, or three of
// one decimal digit (a hue is at most 359), at the width the field is placed with.
void FitWidestReadouts(Gadget* field) {
  for (const char digit : std::string_view("0123456789abcdef")) {
    FitText(field, std::string(6, digit), TextWidth);
    if (digit <= '9') FitText(field, std::string(3, digit), TextWidth);
  }
}

}  // namespace

MarkerScene::MarkerScene() = default;
MarkerScene::~MarkerScene() = default;

void TIndex::Position(std::int32_t angle) {
  // Wide sums: no angle overflows, and within the int32 range they are the plain sums.
  const std::int64_t theta = std::int64_t{angle} + Offset;
  const std::int64_t phi = std::int64_t{angle} + OffsetTextField;

  const auto [ringX, ringY] = RingPoints().At(theta);
  Color = Scene.CurrentWheel->ReadPixel(static_cast<int>(ringX), static_cast<int>(ringY));

  SetGadgetShape(Selector, Corner(ringX, 4), Corner(ringY, 4), 10, 10);
  RepaintGadget(Selector);

  const auto [textX, textY] = TextPoints().At(phi);
  SetGadgetShape(TextField, Corner(textX, 23), Corner(textY, 8), TextWidth, 18);
  TextIndex();
}

void TIndex::TextIndex() {
  const bool hex = Scene.DisplayMode == 1;
  const std::string text = hex ? HexCode(Color) : std::to_string(HueText(*Scene.ColorConverter, Color));
  SetGadgetText(TextField, text);
  // For screen readers: the ring tells the colour under it, the field what its text is.
  SetAccessibleDescription(Selector, (hex ? "Hex-Farbcode " : "Farbton ") + text);
  SetAccessibleDescription(TextField, hex ? "Hex-Farbcode" : "Farbton in Grad");
}

void CreateMarkers(MarkerScene& scene) {
  int number = 1;  // as a screen reader counts them
  for (auto& marker : scene.Markers) {
    marker = std::make_unique<TIndex>(scene);
    const std::string name = "Marker " + std::to_string(number++);
    marker->TextField = CreateTextField(85, 30, 30, 20, scene.WheelPanel, StylePlain);
    FitWidestReadouts(marker->TextField);
    SetAccessibleName(marker->TextField, "Farbwert " + name);
    HideGadget(marker->TextField);
    marker->Selector = CreatePanel(95, 5, 10, 10, scene.WheelPanel, StyleReportsMouse, "");
    SetAccessibleName(marker->Selector, name);
    SetPanelImage(marker->Selector, scene.SelectorPixmap, 0);
    HideGadget(marker->Selector);
  }
}

void UpdateMarkers(MarkerScene& scene, std::int32_t angle) {
  for (auto& marker : scene.Markers) marker->Position(angle);
}
