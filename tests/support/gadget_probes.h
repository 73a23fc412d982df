// SPDX-License-Identifier: MIT
#pragma once

// What tests read of the running program's gadgets and pointer, through the Qt backend.

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QPoint>
#include <QWidget>

#include "gadget.h"
#include "toolkit.h"

// The middle of a gadget, in window coordinates.
inline QPoint Centre(const Gadget* gadget) {
  const QWidget* widget = WidgetOf(gadget);
  return widget->mapTo(widget->window(), widget->rect().center());
}

// Whether a radio button is selected.
inline bool Checked(const Gadget* button) {
  const auto* radio = qobject_cast<const QAbstractButton*>(WidgetOf(button));
  return radio != nullptr && radio->isChecked();
}

// The pointer shape in force, by its number; -1 for a shape the program never sets.
inline int Pointer() {
  const QCursor* cursor = QApplication::overrideCursor();
  if (cursor == nullptr) return DefaultPointer;
  return cursor->shape() == Qt::CrossCursor ? CrosshairPointer : cursor->shape() == Qt::PointingHandCursor ? HandPointer : -1;
}
