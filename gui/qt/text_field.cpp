// SPDX-License-Identifier: MIT
#include "text_field.h"

#include <QPainter>

namespace {

constexpr int FrameWidth = 1;
// The field's own margin on each side of its text, inside the text margins, which Qt 6 keeps
// at two pixels and offers no setting for.
constexpr int InnerMargin = 2;

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
  // The field's base colour beneath the text, filled by the toolkit before each paint.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

int TextField::TextRoom() const {
  const QMargins margins = textMargins();
  return width() - margins.left() - margins.right() - 2 * InnerMargin;
}

void TextField::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
