// SPDX-License-Identifier: MIT
#include "gadget_tree.h"

// Climbs Parent links to the gadget with none, the window.
Gadget* WindowOf(const Gadget* gadget) {
  while (gadget->Parent != nullptr) gadget = gadget->Parent;
  return const_cast<Gadget*>(gadget);
}

PointerPoint OriginOf(const Gadget* gadget) {
  PointerPoint origin{};
  // The loop stops before the window, whose Shape is its place on the screen: a button at (5, 3)
  // in a panel at (10, 20) gives (15, 23).
  for (; gadget->Parent != nullptr; gadget = gadget->Parent) {
    origin.X += gadget->Shape.X;
    origin.Y += gadget->Shape.Y;
  }
  return origin;
}

Gadget* EnclosingPanel(const Gadget* gadget) {
  Gadget* parent = gadget->Parent;
  return parent != nullptr && parent->Kind == GadgetKind::Panel ? parent : nullptr;
}

bool IsSeen(const Gadget* gadget) {
  // The window is checked too, so a gadget is seen only when it and every gadget enclosing it are
  // shown.
  for (; gadget != nullptr; gadget = gadget->Parent)
    if (!gadget->Shown) return false;
  return true;
}

bool ShowsImage(const Gadget* panel) {
  return panel->Image != nullptr && panel->Image->Width > 0 && panel->Image->Height > 0;
}

bool StandsOnImage(const Gadget* gadget) {
  for (const Gadget* beneath = gadget->Parent; beneath != nullptr; beneath = beneath->Parent)
    if (beneath->Kind == GadgetKind::Panel && ShowsImage(beneath)) return true;
  return false;
}

bool IsLight(const Gadget* gadget) {
  return gadget->Kind == GadgetKind::Panel && gadget->ReportsMouse && EnclosingPanel(gadget) != nullptr;
}

GadgetRect DevicePlace(const Gadget* gadget, int dpi) {
  const PointerPoint origin = OriginOf(gadget);
  // At 144 dpi a gadget at window x 15 inside a panel at x 10 gets left edge ceil(22.5) = 23 and
  // the panel 15, so X is 8.
  const int left = ToDevice(origin.X, dpi), top = ToDevice(origin.Y, dpi);
  PointerPoint outer{};
  // A gadget straight in the window, or the window itself, keeps its scaled place in the window:
  // nothing is subtracted.
  if (gadget->Parent != nullptr && gadget->Parent->Parent != nullptr) {
    const PointerPoint parent = OriginOf(gadget->Parent);
    outer = {ToDevice(parent.X, dpi), ToDevice(parent.Y, dpi)};
  }
  // Width is the difference of scaled edges, so 5 pixels from x 15 become 30 − 23 = 7 device
  // pixels.
  return {left - outer.X, top - outer.Y, ToDevice(origin.X + gadget->Shape.Width, dpi) - left,
          ToDevice(origin.Y + gadget->Shape.Height, dpi) - top};
}

namespace {

bool Contains(const GadgetRect& shape, PointerPoint point) {
  return point.X >= shape.X && point.X < shape.X + shape.Width && point.Y >= shape.Y &&
         point.Y < shape.Y + shape.Height;
}

}  // namespace

Gadget* GadgetAt(Gadget* window, PointerPoint point) {
  if (!Contains({0, 0, window->Shape.Width, window->Shape.Height}, point)) return nullptr;
  Gadget* gadget = window;
  for (;;) {
    Gadget* next = nullptr;
    // The first child made lies on top.
    for (const auto& child : gadget->Children)
      if (child->Shown && child->Enabled && Contains(child->Shape, point)) {
        next = child.get();
        break;
      }
    if (next == nullptr) return gadget;
    // The point moves into the child's client area before that child's children are tested.
    point.X -= next->Shape.X;
    point.Y -= next->Shape.Y;
    gadget = next;
  }
}

PointerTarget TargetAt(Gadget* window, PointerPoint point) {
  Gadget* hit = GadgetAt(window, point);
  if (hit == nullptr || hit == window) return {};
  // A panel is a target only when it reports the mouse, and no panel counts as taking input.
  if (hit->Kind == GadgetKind::Panel) return {hit->ReportsMouse ? hit : nullptr, false};
  // Labels take no input of their own; buttons and text fields do.
  return {nullptr, hit->Kind == GadgetKind::Button || hit->Kind == GadgetKind::TextField};
}
