// SPDX-License-Identifier: MIT
// The gadget tree every backend maps: what lies under the pointer, and a panel's composed picture
// at the device pixels of a screen, both from the tree alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "compositing.h"
#include "device_pixels.h"
#include "gadget_tree.h"

namespace {

Gadget* Add(Gadget* parent, GadgetKind kind, GadgetRect shape, bool reports = false) {
  auto made = std::make_unique<Gadget>();
  made->Kind = kind;
  made->Parent = parent;
  made->Shape = shape;
  made->ReportsMouse = reports;
  return parent->Children.emplace_back(std::move(made)).get();
}

// The window of the program in small: a wheel with rings, a label and a button, a field beside it.
struct Scene {
  Gadget Window;
  Gadget* Wheel;
  Gadget* Upper;  // made before Lower, so it lies above where the two overlap
  Gadget* Lower;
  Gadget* Off;  // disabled
  Gadget* Label;
  Gadget* Group;  // hidden, with a ring inside
  Gadget* Inside;
  Gadget* Button;
  Gadget* Field;

  Scene() {
    Window.Kind = GadgetKind::Window;
    Window.Shape = {100, 100, 300, 200};
    Wheel = Add(&Window, GadgetKind::Panel, {0, 0, 200, 200}, true);
    Upper = Add(Wheel, GadgetKind::Panel, {50, 50, 10, 10}, true);
    Lower = Add(Wheel, GadgetKind::Panel, {55, 55, 10, 10}, true);
    Off = Add(Wheel, GadgetKind::Panel, {80, 80, 10, 10}, true);
    Off->Enabled = false;
    Label = Add(Wheel, GadgetKind::Label, {0, 180, 40, 20});
    Group = Add(Wheel, GadgetKind::Panel, {120, 120, 60, 60});
    Group->Shown = false;
    Inside = Add(Group, GadgetKind::Panel, {0, 0, 10, 10}, true);
    Button = Add(&Window, GadgetKind::Button, {210, 10, 80, 20});
    Field = Add(&Window, GadgetKind::TextField, {210, 40, 48, 18});
  }
};

TEST(GadgetTree, TheTopmostUsableGadgetLiesUnderThePointer) {
  Scene scene;
  const struct {
    const char* What;
    PointerPoint At;
    Gadget* Scene::*Hit;  // null: the wheel
    bool Control;
    bool Reports;
  } cases[] = {
      {"a ring", {52, 52}, &Scene::Upper, false, true},
      {"the ring made first lies above", {57, 57}, &Scene::Upper, false, true},
      {"the other ring where only it lies", {63, 63}, &Scene::Lower, false, true},
      {"its right and bottom edges are outside it", {65, 65}, nullptr, false, true},
      {"a disabled ring is passed over", {85, 85}, nullptr, false, true},
      {"a hidden panel is passed over with what is inside it", {122, 122}, nullptr, false, true},
      {"a label reports nothing and is no control", {5, 185}, &Scene::Label, false, false},
      {"a button", {215, 15}, &Scene::Button, true, false},
      {"a field", {215, 45}, &Scene::Field, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Gadget* expected = c.Hit != nullptr ? scene.*c.Hit : scene.Wheel;
    EXPECT_EQ(GadgetAt(&scene.Window, c.At), expected);
    const PointerTarget target = TargetAt(&scene.Window, c.At);
    EXPECT_EQ(target.Reporter, c.Reports ? expected : nullptr);
    EXPECT_EQ(target.Control, c.Control);
  }
  EXPECT_EQ(GadgetAt(&scene.Window, {250, 150}), &scene.Window) << "the window where no gadget is";
  EXPECT_EQ(TargetAt(&scene.Window, {250, 150}).Reporter, nullptr);
  for (const PointerPoint outside : {PointerPoint{-1, 0}, PointerPoint{300, 10}, PointerPoint{10, 200}})
    EXPECT_EQ(GadgetAt(&scene.Window, outside), nullptr);
  scene.Group->Shown = true;
  EXPECT_EQ(GadgetAt(&scene.Window, {122, 122}), scene.Inside) << "shown again";
}

// A tile of one premultiplied colour.
auto Plain(std::uint32_t colour, int width, int height) {
  auto at = [colour](int, int) { return colour; };
  return PanelTile<decltype(at)>{width, height, at};
}

TEST(GadgetTree, APanelIsComposedAtTheDevicePixelsItsEdgesScaleTo) {
  // At 144 dpi a pixel is one and a half device pixels: a ring at (51, 51) in a wheel at (3, 3)
  // has its edges at device pixels ceil(54 × 1.5) = 81 and ceil(64 × 1.5) = 96 in the window, so
  // it is 15 device pixels wide and lies at 81 − ceil(3 × 1.5) = 76 in the wheel.
  Gadget window;
  window.Kind = GadgetKind::Window;
  window.Shape = {0, 0, 300, 200};
  Gadget* wheel = Add(&window, GadgetKind::Panel, {3, 3, 200, 200}, true);
  Gadget* ring = Add(wheel, GadgetKind::Panel, {51, 51, 10, 10}, true);
  constexpr std::uint32_t Face = 0xFFF0F0F0u, Opaque = 0xFF204060u, Half = 0x80400000u;
  constexpr int Dpi = 144;
  const auto tileOf = [](const Gadget* panel) {
    return panel->Kind == GadgetKind::Panel && panel->Children.empty() ? Plain(Half, 1, 1) : Plain(Opaque, 1, 1);
  };
  const PixelRows picture = ComposedPicture(ring, Face, Dpi, tileOf);
  EXPECT_EQ(picture.Width, ToDevice(64, Dpi) - ToDevice(54, Dpi));
  EXPECT_EQ(picture.Height, 15);
  const PixelRows beneath = wheel->Picture.Rows();
  EXPECT_EQ(beneath.Width, ToDevice(203, Dpi) - ToDevice(3, Dpi));
  EXPECT_EQ(beneath.Row(0)[0], Opaque);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) ASSERT_EQ(picture.Row(y)[x], SourceOver(Half, Opaque)) << x << ", " << y;

  // Half of the ring outside the wheel's picture shows the button face beneath its image there.
  ring->Shape = {195, 51, 10, 10};
  const PixelRows moved = ComposedPicture(ring, Face, Dpi, tileOf);
  EXPECT_EQ(moved.Row(0)[0], SourceOver(Half, Opaque));
  EXPECT_EQ(moved.Row(0)[moved.Width - 1], SourceOver(Half, Face));
}

}  // namespace
