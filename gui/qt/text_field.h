// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QString>

#include <optional>

// A single-line text field with a thin frame of one pixel and small inner margins, so that a
// readout fits a small field whole; otherwise the toolkit's own field.
class TextField : public QLineEdit {
 public:
  explicit TextField(QWidget* parent);

  // How many pixels wide a text may be and still show whole, without scrolling.
  int TextRoom() const;

  // The program's text. A text equal to the one the field has (or keeps aside) is not set again.
  // A hidden field keeps it aside until it is shown again: a marker hidden by the scheme is
  // placed at every drag move, and so its field neither lays out a text nobody sees nor tells
  // assistive technology of a change to something it does not show.
  void SetText(const QString& text);
  QString Text() const { return Deferred.value_or(text()); }

  void setVisible(bool visible) override;

 private:
  void SetDeferred();

  std::optional<QString> Deferred;
};
