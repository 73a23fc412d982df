// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>
#include <QPainter>
#include <QSize>

#include <functional>

// A single-line text field with a thin frame of one pixel and small inner margins, so that a
// readout fits a small field whole; otherwise the toolkit's own field.
class TextField : public QLineEdit {
 public:
  // `focusChanged` is told when the field takes or loses the focus.
  TextField(QWidget* parent, std::function<void()> focusChanged);

  // How many pixels wide a text may be and still show whole, without scrolling.
  int TextRoom() const;

  // Paints what the field shows without the focus, with `text` in it, `size` in pixels, with the
  // painter's origin at its corner: its base colour, its frame and the text where the field itself
  // puts it. The field's own paint is the same pixels; its panel paints a resting field so
  // (resting_fields.h).
  void PaintAsShown(QPainter& painter, const QString& text, QSize size) const;

  // At rest (resting_fields.h) the widget stays where it is, takes no pointer input and paints
  // nothing; awake it is the toolkit's field again, at `place`.
  bool Resting() const { return AtRest; }
  void Rest();
  void Wake(const QRect& place);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  std::function<void()> FocusChanged;
  bool AtRest = false;
};
