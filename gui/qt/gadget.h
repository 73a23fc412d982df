// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: how a gadget maps onto its widget.

#include <QString>
#include <QWidget>

#include <optional>

#include "toolkit.h"

struct Gadget {
  QWidget* Widget = nullptr;
  // The accessible description set while the gadget was hidden, given to the widget when shown.
  std::optional<QString> HiddenDescription;
};

inline QWidget* WidgetOf(const Gadget* gadget) { return gadget != nullptr ? gadget->Widget : nullptr; }
// The gadget a widget was made for, or null for the toolkit's own widgets.
Gadget* GadgetOf(const QWidget* widget);
