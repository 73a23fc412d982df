// SPDX-License-Identifier: MIT
#include "image_panel.h"

#include <QPainter>

#include "display_detail.h"
#include "pixmap.h"

ImagePanel::ImagePanel(QWidget* parent, bool reportsMouse) : QWidget(parent), Reports(reportsMouse) {
  // The panel paints every pixel of itself, beneath included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (Reports) setMouseTracking(true);
}

void ImagePanel::SetImage(const Pixmap* image) {
  Source = image;
  Display = image != nullptr ? PremultipliedCopy(*image) : QImage();
  repaint();
}

void ImagePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintBeneath(painter);
  PaintTiles(painter);
}

void ImagePanel::PaintBeneath(QPainter& painter) const {
  // The window's button face, then each enclosing panel's image from the outermost inward.
  painter.fillRect(rect(), window()->palette().color(QPalette::Button));
  PaintEnclosing(painter, this, QPoint());
}

// The images of the panels that enclose `widget`, outermost first; `offset` is the painting
// panel's position in `widget`. Recursion instead of a list: a repaint allocates nothing here.
void ImagePanel::PaintEnclosing(QPainter& painter, const QWidget* widget, QPoint offset) {
  const QWidget* parent = widget->parentWidget();
  if (parent == nullptr) return;
  offset += widget->pos();
  PaintEnclosing(painter, parent, offset);
  if (const auto* panel = dynamic_cast<const ImagePanel*>(parent)) {
    painter.save();
    painter.translate(-offset);
    panel->PaintTiles(painter);
    painter.restore();
  }
}

void ImagePanel::PaintTiles(QPainter& painter) const {
  if (Display.isNull()) return;
  // On a screen with more device pixels than pixels, the image's finer picture, one device pixel
  // to one, where it has one; at one to one the image itself.
  const qreal ratio = painter.device()->devicePixelRatio();
  const QImage& detail = ratio != 1 ? DetailAt(Source, ratio) : Display;
  const bool fine = !detail.isNull() && &detail != &Display;
  if (fine) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Unscaled copies from (0, 0), as long as a copy starts inside the panel.
  for (int y = 0; y < height(); y += Display.height()) {
    for (int x = 0; x < width(); x += Display.width()) {
      if (fine) painter.drawImage(QRectF(x, y, Display.width(), Display.height()), detail);
      else painter.drawImage(x, y, Display);
    }
  }
}
