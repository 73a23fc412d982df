// SPDX-License-Identifier: MIT
#include "text_field.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int FrameWidth = 1;
// The field's own margin on each side of its text, inside the text margins, which Qt 6 keeps
// at two pixels and offers no setting for.
constexpr int InnerMargin = 2;

// The frame: one pixel in `colour` along each edge of `r`.
void PaintFrame(QPainter& painter, const QRect& r, const QColor& colour) {
  painter.fillRect(r.left(), r.top(), r.width(), FrameWidth, colour);
  painter.fillRect(r.left(), r.bottom(), r.width(), FrameWidth, colour);
  painter.fillRect(r.left(), r.top() + 1, FrameWidth, r.height() - 2, colour);
  painter.fillRect(r.right(), r.top() + 1, FrameWidth, r.height() - 2, colour);
}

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
    PaintFrame(*painter, option->rect,
               option->palette.color((option->state & State_HasFocus) ? QPalette::Highlight : QPalette::Mid));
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

// The one line of each text painted at rest, laid out once for the window's font: a drag shows
// the same few hundred readouts again and again, and shaping a text costs more than drawing it.
// At most a thousand are kept; then the store begins afresh.
const QTextLayout& LaidOut(const QString& text, const QFont& font) {
  struct Store {
    QFont Font;
    std::map<QString, std::unique_ptr<QTextLayout>> ByText;
  };
  static Store store;
  constexpr std::size_t MostKept = 1000;
  if (store.Font != font || store.ByText.size() >= MostKept) {
    store.ByText.clear();
    store.Font = font;
  }
  std::unique_ptr<QTextLayout>& layout = store.ByText[text];
  if (layout == nullptr) {
    layout = std::make_unique<QTextLayout>(text, font);
    // The shaped glyphs stay with the layout, as the field's own keep theirs.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
  }
  return *layout;
}

}  // namespace

TextField::TextField(QWidget* parent, std::function<void()> focusChanged)
    : QLineEdit(parent), FocusChanged(std::move(focusChanged)) {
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

void TextField::PaintAsShown(QPainter& painter, const QString& text, QSize size) const {
  const QRect whole(QPoint(), size);
  // The frame's colour over all, and the base colour within it: the same pixels as the base
  // colour and then the frame's four edges, in two fills.
  const QPalette& colours = palette();
  painter.fillRect(whole, colours.color(QPalette::Mid));
  painter.fillRect(whole.adjusted(FrameWidth, FrameWidth, -FrameWidth, -FrameWidth), colours.brush(QPalette::Base));
  // Where the field lays out its one line: inside the text margins, centred in height as the
  // toolkit rounds it, the inner margin in from the left; the baseline at the line's ascent.
  const QRect inside = whole.marginsRemoved(textMargins());
  const QFontMetrics metrics(font());
  const QTextLayout& layout = LaidOut(text, font());
  const QTextLine line = layout.lineAt(0);
  const int top = inside.y() + (inside.height() - metrics.height()) / 2;
  painter.save();
  painter.setClipRect(inside, Qt::IntersectClip);
  painter.setPen(colours.color(QPalette::Text));
  layout.draw(&painter, QPointF(inside.x() + InnerMargin, top - (qRound(line.ascent()) - metrics.ascent())));
  painter.restore();
}

void TextField::Rest() {
  AtRest = true;
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAutoFillBackground(false);
}

void TextField::Wake(const QRect& place) {
  AtRest = false;
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setAutoFillBackground(true);
  setGeometry(place);
}

void TextField::paintEvent(QPaintEvent* event) {
  if (!AtRest) QLineEdit::paintEvent(event);
}

void TextField::focusInEvent(QFocusEvent* event) {
  // Awake first: the toolkit's own field then takes the focus as it always does (Tab selects
  // all of its text).
  FocusChanged();
  QLineEdit::focusInEvent(event);
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  FocusChanged();
}
