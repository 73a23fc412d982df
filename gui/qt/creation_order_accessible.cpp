// SPDX-License-Identifier: MIT
#include "creation_order_accessible.h"

#include <QWidget>

#include <algorithm>

QList<QWidget*> CreationOrderAccessible::Children() const {
  QList<QWidget*> children;
  const QObjectList& objects = widget()->children();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    auto* child = qobject_cast<QWidget*>(*it);
    // A window of its own (a pop-up) is no child here, as the toolkit has it.
    if (child != nullptr && !child->isWindow()) children.push_back(child);
  }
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
