// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: how a gadget maps onto its widget.

#include <QWidget>

#include "toolkit.h"

struct Gadget {
  QWidget* Widget = nullptr;
};

inline QWidget* WidgetOf(const Gadget* gadget) { return gadget != nullptr ? gadget->Widget : nullptr; }
// The gadget a widget was made for, or null for the toolkit's own widgets.
Gadget* GadgetOf(const QWidget* widget);
