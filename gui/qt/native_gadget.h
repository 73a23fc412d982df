// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: a gadget's native part, its widget.

#include <QAccessibleInterface>
#include <QWidget>
struct Gadget;

struct NativeGadget {
  QWidget* Widget = nullptr;                   // owned by its parent widget, a window by the backend; none if light
  QAccessibleInterface* Accessible = nullptr;  // a light gadget's, registered with the toolkit
};

QWidget* WidgetOf(const Gadget* gadget);
// The gadget a widget was made for, or null for the toolkit's own widgets.
Gadget* GadgetOf(const QWidget* widget);
