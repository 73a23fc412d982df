// SPDX-License-Identifier: MIT
#include "creation_order_accessible.h"

#include <QWidget>

#include <algorithm>

#include "gadget.h"

QList<QWidget*> CreationOrderAccessible::Children() const {
  // The gadget tree keeps the children in the order they were made; the toolkit's own widgets
  // (a field's pop-up menu) are none of them.
  QList<QWidget*> children;
  if (const Gadget* gadget = GadgetOf(widget()))
    for (const auto& child : gadget->Children) children.push_back(WidgetOf(child.get()));
  return children;
}

int CreationOrderAccessible::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* CreationOrderAccessible::child(int index) const {
  const QList<QWidget*> children = Children();
  if (index < 0 || index >= children.size()) return nullptr;
  return QAccessible::queryAccessibleInterface(children[index]);
}

int CreationOrderAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr) return -1;
  const QList<QWidget*> children = Children();
  const auto found = std::find(children.begin(), children.end(), child->object());
  return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}
