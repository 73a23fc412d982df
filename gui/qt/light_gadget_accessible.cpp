// SPDX-License-Identifier: MIT
#include "light_gadget_accessible.h"

#include <QAccessible>
#include <QWidget>

#include "gadget.h"
#include "gadget_tree.h"

namespace {

// A light gadget has no widget: the widget of its parent, the panel it is painted on, gives it its
// window, parent interface and screen place.
QWidget* Surface(const Gadget* gadget) { return WidgetOf(gadget->Parent); }

}  // namespace

QWindow* LightGadgetAccessible::window() const {
  const QWidget* surface = Surface(Self);
  return surface != nullptr ? surface->window()->windowHandle() : nullptr;
}

QAccessibleInterface* LightGadgetAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(Surface(Self));
}

QString LightGadgetAccessible::text(QAccessible::Text which) const {
  switch (which) {
    case QAccessible::Name: return QString::fromStdString(Self->AccessibleName);
    case QAccessible::Description:
      // While DescriptionWaits is set, the description reads as empty.
      return Self->DescriptionWaits ? QString() : QString::fromStdString(Self->AccessibleDescription);
    default: return {};
  }
}

QRect LightGadgetAccessible::rect() const {
  const GadgetRect& shape = Self->Shape;
  // The shape is in the panel's coordinates: a shape at 10,20 on a panel whose corner lies at
  // 100,200 on the screen gives 110,220, with the size unchanged.
  return {Surface(Self)->mapToGlobal(QPoint(shape.X, shape.Y)), QSize(shape.Width, shape.Height)};
}

QAccessible::State LightGadgetAccessible::state() const {
  QAccessible::State state;
  // The panel's childAt skips children with this state, so a gadget that is not seen takes no hit.
  state.invisible = !IsSeen(Self);
  state.disabled = !Self->Enabled;
  return state;
}

void TellOfLightGadget(const Gadget* gadget, QAccessible::Event what) {
  // Nothing is told without a registered interface or while no assistive technology is listening.
  if (gadget->Native.Accessible == nullptr || !QAccessible::isActive()) return;
  // Hiding is told of a gadget that was seen until now: its panel still is.
  if (!IsSeen(what == QAccessible::ObjectHide ? gadget->Parent : gadget)) return;
  QAccessibleEvent event(gadget->Native.Accessible, what);
  QAccessible::updateAccessibility(&event);
}
