// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QList>

// What assistive technology is told of a window or panel and its children. The toolkit reads a
// widget's children in the order of its child list, which the backend's stacking reverses (each
// child is lowered as it is made, so that the earlier one lies above): read so, the window would
// begin with its last harmony button and the wheel with marker 5. Here the children come in the
// order they were made, as the gadget tree has them: the wheel, then each label above its group,
// "Munsell" before "Küppers", marker 1 before marker 5. The rings, light gadgets with no widget,
// are children here too (LightGadgetAccessible).
class CreationOrderAccessible : public QAccessibleWidget {
 public:
  using QAccessibleWidget::QAccessibleWidget;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  QList<QAccessibleInterface*> Children() const;
};
