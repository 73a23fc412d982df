#include "image_panel.h"

#include <QPainter>

#include <vector>

#include "pixmap.h"

namespace {

// Each colour channel times alpha / 255, truncated toward zero.
QImage PremultipliedCopy(const Pixmap& image) {
  QImage display(image.Width, image.Height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* source = image.Bytes.data() + static_cast<std::size_t>(y) * image.BytesPerRow;
    auto* target = reinterpret_cast<QRgb*>(display.scanLine(y));
    for (int x = 0; x < image.Width; ++x, source += 4) {
      const unsigned alpha = source[3];
      target[x] = qRgba(source[0] * alpha / 255, source[1] * alpha / 255, source[2] * alpha / 255, static_cast<int>(alpha));
    }
  }
  return display;
}

}  // namespace

ImagePanel::ImagePanel(QWidget* parent, bool reportsMouse) : QWidget(parent), Reports(reportsMouse) {
  // The panel paints every pixel of itself, beneath included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (Reports) setMouseTracking(true);
}

void ImagePanel::SetImage(const Pixmap* image) {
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
  std::vector<std::pair<const ImagePanel*, QPoint>> enclosing;
  QPoint offset;
  for (const QWidget* widget = this; widget->parentWidget() != nullptr; widget = widget->parentWidget()) {
    offset += widget->pos();
    if (const auto* panel = dynamic_cast<const ImagePanel*>(widget->parentWidget())) enclosing.emplace_back(panel, offset);
  }
  for (auto it = enclosing.rbegin(); it != enclosing.rend(); ++it) {
    painter.save();
    painter.translate(-it->second);
    it->first->PaintTiles(painter);
    painter.restore();
  }
}

void ImagePanel::PaintTiles(QPainter& painter) const {
  if (Display.isNull()) return;
  // Unscaled copies from (0, 0), as long as a copy starts inside the panel.
  for (int y = 0; y < height(); y += Display.height())
    for (int x = 0; x < width(); x += Display.width()) painter.drawImage(x, y, Display);
}
