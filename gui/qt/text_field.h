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

  // The program's text. A hidden field keeps it aside until it is shown again, when the toolkit
  // lays it out once: a marker hidden by the scheme is placed at every drag move, and laying out
  // its text is most of what placing it would cost. While assistive technology is active, every
  // text is set at once, and when it becomes active the texts kept aside are set first: what it
  // reads as a field's value is always the field's text.
  void SetText(const QString& text);
  QString Text() const { return Deferred.value_or(text()); }
  // Off: every text is set at once, as the toolkit's plain field does.
  static void DeferHiddenTexts(bool on);

  void setVisible(bool visible) override;

 private:
  void SetDeferred();

  std::optional<QString> Deferred;
};
