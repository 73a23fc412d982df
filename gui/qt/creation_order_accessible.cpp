// SPDX-License-Identifier: MIT
#include "creation_order_accessible.h"

#include <QWidget>

#include <algorithm>

#include "gadget.h"

QList<QAccessibleInterface*> CreationOrderAccessible::Children() const {
  // The gadget tree keeps the children in the order they were made; the toolkit's own widgets
  // (a field's pop-up menu) are none of them. A light gadget has its own interface, no widget.
  QList<QAccessibleInterface*> children;
  if (const Gadget* gadget = GadgetOf(widget()))
    for (const auto& child : gadget->Children)
      children.push_back(child->Native.Accessible != nullptr
                             ? child->Native.Accessible
                             : QAccessible::queryAccessibleInterface(WidgetOf(child.get())));
  return children;
}

int CreationOrderAccessible::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* CreationOrderAccessible::child(int index) const {
  const QList<QAccessibleInterface*> children = Children();
  return index >= 0 && index < children.size() ? children[index] : nullptr;
}

int CreationOrderAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  const QList<QAccessibleInterface*> children = Children();
  const auto found = std::find(children.begin(), children.end(), child);
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

QAccessibleInterface* CreationOrderAccessible::childAt(int x, int y) const {
  // The topmost child at the point, light ones included, which no widget stands for.
  for (QAccessibleInterface* child : Children())
    if (child != nullptr && !child->state().invisible && child->rect().contains(x, y)) return child;
  return nullptr;
}
