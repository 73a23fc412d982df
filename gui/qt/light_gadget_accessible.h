// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleInterface>

struct Gadget;

// What assistive technology reads of a light gadget (a ring), which has no widget of its own: a
// child of its panel's interface with the gadget's name and description, its place on the screen,
// and the role and states that the ring's own widget had. The toolkit keeps it once registered;
// the backend makes one for each light gadget and unregisters it when the gadget goes.
class LightGadgetAccessible : public QAccessibleInterface {
 public:
  explicit LightGadgetAccessible(const Gadget* gadget) : Self(gadget) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text which) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Client; }
  QAccessible::State state() const override;

 private:
  const Gadget* Self;
};

// Tells assistive technology that the light gadget changed in `what`, where it is seen at all: a
// gadget nobody sees tells nothing.
void TellOfLightGadget(const Gadget* gadget, QAccessible::Event what);
