// SPDX-License-Identifier: MIT
// The parts of the test driver that every backend shares: where a gadget stands in its window,
// and the keys' names.
#include "test_driver.h"

WindowPoint Corner(const Gadget* gadget) {
  WindowPoint corner;
  for (const Gadget* g = gadget; g != nullptr && GadgetParent(g) != nullptr; g = GadgetParent(g)) {
    const GadgetRect shape = GadgetShape(g);
    corner = corner + WindowPoint{shape.X, shape.Y};
  }
  return corner;
}

WindowPoint Centre(const Gadget* gadget) {
  const GadgetRect shape = GadgetShape(gadget);
  return Corner(gadget) + WindowPoint{(shape.Width - 1) / 2, (shape.Height - 1) / 2};
}

const char* KeyName(Key key) {
  switch (key) {
    case Key::Tab: return "Tab";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Space: return "Space";
    case Key::A: return "A";
    case Key::F: return "F";
    case Key::Z: return "Z";
    case Key::V: return "V";
    case Key::Digit0: return "0";
    case Key::Digit5: return "5";
    case Key::Digit9: return "9";
    case Key::Backspace: return "Backspace";
    case Key::Control: return "Ctrl";
    case Key::Shift: return "Shift";
  }
  return "?";
}
