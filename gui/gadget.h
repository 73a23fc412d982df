// SPDX-License-Identifier: MIT
#pragma once

// Inside the toolkit layer only: how a gadget maps onto its widget.

#include <QWidget>

#include "toolkit.h"

enum class GadgetKind { Window, Panel, Label, Button, TextField };

struct Gadget {
  GadgetKind Kind;
  int Style;
  QWidget* Widget;
};

// The gadget a widget was created for, or null for the toolkit's own widgets.
Gadget* GadgetOf(const QWidget* widget);
QWidget* WidgetOf(const Gadget* gadget);
