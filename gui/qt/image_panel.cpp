// SPDX-License-Identifier: MIT
#include "image_panel.h"

#include <QPainter>

#include <algorithm>

#include "compositing.h"
#include "display_copy.h"
#include "finer_pictures.h"
#include "pixmap.h"

ImagePanel::ImagePanel(QWidget* parent, bool reportsMouse, Gadget* gadget, FinerPictures& finer)
    : QWidget(parent), Reports(reportsMouse), Self(gadget), Finer(finer) {
  // The panel paints every pixel of itself, beneath included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (Reports) setMouseTracking(true);
}

void ImagePanel::SetImage(const Pixmap* image) {
  Source = image;
  ++ImagesSet;
  Display = image != nullptr ? PremultipliedCopy(*image) : QImage();
  Fine = nullptr;
  if (devicePixelRatioF() != 1) FinerPicture();
  // Panels paint what lies beneath them themselves, so the toolkit takes them for opaque and
  // repaints them only when they are marked dirty of their own: every panel inside this one shows
  // a part of the new image, so each is marked, and the one repaint below paints them all.
  for (ImagePanel* inside : findChildren<ImagePanel*>()) inside->update();
  repaint();
}

void ImagePanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (painter.device()->devicePixelRatio() == 1) {
    painter.drawImage(0, 0, Composed());
    return;
  }
  PaintBeneath(painter);
  PaintTiles(painter);
}

const QImage& ImagePanel::Composed() {
  auto* enclosing = dynamic_cast<ImagePanel*>(parentWidget());
  const QImage* beneath = enclosing != nullptr ? &enclosing->Composed() : nullptr;
  const QRgb face = window()->palette().color(QPalette::Button).rgb();
  const PictureKey key{face, enclosing != nullptr ? enclosing->PicturesComposed : 0, pos(), size(), ImagesSet};
  if (key == PictureMadeFrom && !Picture.isNull()) return Picture;
  PictureMadeFrom = key;
  ++PicturesComposed;

  // What lies beneath: the enclosing panel's picture at this panel's place, else the button face
  // (also where the panel reaches past the enclosing one, which clips it there anyway).
  if (Picture.size() != size()) Picture = QImage(size(), QImage::Format_RGB32);
  Picture.fill(face);
  if (beneath != nullptr) {
    const QRect shared = QRect(QPoint(), beneath->size()) & geometry();
    for (int y = shared.top(); y <= shared.bottom(); ++y) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(beneath->constScanLine(y)) + shared.left();
      auto* to = reinterpret_cast<std::uint32_t*>(Picture.scanLine(y - pos().y())) + (shared.left() - pos().x());
      std::copy(from, from + shared.width(), to);
    }
  }
  // The image over it, in tiles from (0, 0), as long as a tile starts inside the panel.
  if (!Display.isNull()) {
    for (int top = 0; top < height(); top += Display.height())
      for (int left = 0; left < width(); left += Display.width()) {
        const int columns = std::min(Display.width(), width() - left);
        for (int y = top; y < std::min(top + Display.height(), height()); ++y)
          ComposeOver(reinterpret_cast<const std::uint32_t*>(Display.constScanLine(y - top)),
                      reinterpret_cast<std::uint32_t*>(Picture.scanLine(y)) + left, columns);
      }
  }
  return Picture;
}

void ImagePanel::PaintBeneath(QPainter& painter) {
  // The window's button face, then each enclosing panel's image from the outermost inward.
  painter.fillRect(rect(), window()->palette().color(QPalette::Button));
  PaintEnclosing(painter, this, QPoint());
}

// The images of the panels that enclose `widget`, outermost first; `offset` is the painting
// panel's position in `widget`. Recursion instead of a list: a repaint allocates nothing here.
void ImagePanel::PaintEnclosing(QPainter& painter, QWidget* widget, QPoint offset) {
  QWidget* parent = widget->parentWidget();
  if (parent == nullptr) return;
  offset += widget->pos();
  PaintEnclosing(painter, parent, offset);
  if (auto* panel = dynamic_cast<ImagePanel*>(parent)) {
    painter.save();
    painter.translate(-offset);
    panel->PaintTiles(painter);
    painter.restore();
  }
}

const QImage& ImagePanel::FinerPicture() {
  // Made ready when the image is set; again here only after the screen's ratio has changed.
  const qreal ratio = devicePixelRatioF();
  if (Fine == nullptr || FineRatio != ratio) {
    Fine = &Finer.At(Source, ratio);
    FineRatio = ratio;
  }
  return *Fine;
}

void ImagePanel::PaintTiles(QPainter& painter) {
  if (Display.isNull()) return;
  // The image's finer picture, one device pixel to one, where it has one; else the image itself,
  // scaled by the painter.
  const QImage& fine = FinerPicture();
  if (!fine.isNull()) painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Unscaled copies from (0, 0), as long as a copy starts inside the panel.
  for (int y = 0; y < height(); y += Display.height()) {
    for (int x = 0; x < width(); x += Display.width()) {
      if (!fine.isNull()) painter.drawImage(QRectF(x, y, Display.width(), Display.height()), fine);
      else painter.drawImage(x, y, Display);
    }
  }
}
