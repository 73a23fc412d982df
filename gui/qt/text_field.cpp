// SPDX-License-Identifier: MIT
#include "text_field.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

constexpr int FrameWidth = 1;
// The field's own margin on each side of its text, inside the text margins, which Qt 6 keeps
// at two pixels and offers no setting for.
constexpr int InnerMargin = 2;

// The field's panel is the base colour, which the toolkit fills before each paint, and a frame of
// one pixel in the mid colour, the highlight while the field has focus. Drawn by the painter the
// field paints its text with: a second painter and a stroked outline cost more than the rest of
// the field's paint.
class FieldStyle : public QProxyStyle {
 public:
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_PanelLineEdit) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const QRect r = option->rect;
    const QColor frame = option->palette.color((option->state & State_HasFocus) ? QPalette::Highlight : QPalette::Mid);
    painter->fillRect(r.left(), r.top(), r.width(), FrameWidth, frame);
    painter->fillRect(r.left(), r.bottom(), r.width(), FrameWidth, frame);
    painter->fillRect(r.left(), r.top() + 1, FrameWidth, r.height() - 2, frame);
    painter->fillRect(r.right(), r.top() + 1, FrameWidth, r.height() - 2, frame);
  }
};

// One style for every field: the proxy asks the application's style for everything else.
QStyle* TheFieldStyle() {
  static FieldStyle* const style = [] {
    auto* made = new FieldStyle;
    made->setParent(QApplication::instance());
    return made;
  }();
  return style;
}

}  // namespace

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
  setFrame(false);
  setTextMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
  setStyle(TheFieldStyle());
  // The field's base colour beneath the text, filled by the toolkit before each paint.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

int TextField::TextRoom() const {
  const QMargins margins = textMargins();
  return width() - margins.left() - margins.right() - 2 * InnerMargin;
}
