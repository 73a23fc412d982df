// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A single-line text field with a thin frame of one pixel and small inner margins, so that a
// readout fits a small field whole; otherwise the toolkit's own field.
class TextField : public QLineEdit {
 public:
  explicit TextField(QWidget* parent);

  // How many pixels wide a text may be and still show whole, without scrolling.
  int TextRoom() const;
};
