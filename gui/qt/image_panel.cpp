// SPDX-License-Identifier: MIT
#include "image_panel.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "device_pixels.h"
#include "gadget.h"
#include "gadget_tree.h"
#include "panel_composition.h"
#include "panel_picture.h"

namespace {

// Rows of pixels from `from` at `source` into `to` at `target`, `size` of them.
void CopyPixels(const PixelRows& from, QPoint source, QImage& to, QPoint target, QSize size) {
  for (int y = 0; y < size.height(); ++y) {
    const std::uint32_t* row = from.Row(source.y() + y) + source.x();
    std::copy(row, row + size.width(), reinterpret_cast<std::uint32_t*>(to.scanLine(target.y() + y)) + target.x());
  }
}

// The rows as an image for the painter, without a copy.
QImage Viewed(const PixelRows& rows) {
  return QImage(reinterpret_cast<const uchar*>(rows.Pixels), rows.Width, rows.Height,
                static_cast<qsizetype>(rows.Width) * 4, QImage::Format_RGB32);
}

}  // namespace

ImagePanel::ImagePanel(QWidget* parent, Gadget* gadget) : QWidget(parent), Self(gadget) {
  // The panel paints every pixel of itself, beneath included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (Self->ReportsMouse) setMouseTracking(true);
}

void ImagePanel::ImageChanged() {
  // Panels paint what lies beneath them themselves, so the toolkit takes them for opaque and
  // repaints them only when they are marked dirty of their own: every panel inside this one shows
  // a part of the new image, so each is marked, and the one repaint below paints them all.
  for (ImagePanel* inside : findChildren<ImagePanel*>()) inside->update();
  repaint();
}

void ImagePanel::paintEvent(QPaintEvent* event) {
  // The toolkit paints the places left along with this one.
  Vacated = QRect();
  QPainter painter(this);
  const qreal ratio = painter.device()->devicePixelRatio();
  if (ratio == 1) {
    // The parts asked for, in bands small enough that the painter copies each on this thread: a
    // larger copy it splits among threads of its own, which it starts for the first large paint
    // and which then stay, with their memory, for a copy that takes microseconds.
    constexpr int BandPixels = 8192;
    const QImage picture = Viewed(ComposedPicture());
    for (const QRect& part : event->region()) {
      const int rows = std::max(1, BandPixels / std::max(1, part.width()));
      for (int top = part.top(); top <= part.bottom(); top += rows) {
        const QRect band(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
        painter.drawImage(band.topLeft(), picture, band);
      }
    }
    return;
  }
  // On a finer screen the picture is composed in the screen's device pixels, and drawn one to
  // one from the panel's corner: each edge lies where the device pixel rules of
  // gui/device_pixels.h put it, as Qt rounds its geometry at 150 % and 200 %.
  QImage picture = Viewed(ComposedPictureAt(Self, Face(), qRound(StandardDpi * ratio)));
  picture.setDevicePixelRatio(ratio);
  painter.setClipRegion(event->region());
  painter.drawImage(QPointF(0, 0), picture);
}

std::uint32_t ImagePanel::Face() const { return window()->palette().color(QPalette::Button).rgb(); }

PixelRows ImagePanel::ComposedPicture() { return ComposedPictureAt(Self, Face(), StandardDpi); }

void ImagePanel::moveEvent(QMoveEvent* event) {
  const QRect left(event->oldPos(), size());
  Vacated = Vacated.isNull() ? left : Vacated.united(left);
  QWidget::moveEvent(event);
}

namespace {

// Where the window's backing store is one image in this process's memory at all times, as on X11
// and offscreen. On Wayland the store hands out a buffer only between the toolkit's own begin and
// end of a paint, so the toolkit repaints there itself.
bool StoreIsOneImage() {
  static const bool one = QGuiApplication::platformName() == "xcb" || QGuiApplication::platformName() == "offscreen";
  return one;
}

bool PlainImage(const QPaintDevice* device) {
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  const auto format = static_cast<const QImage*>(device)->format();
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ||
         format == QImage::Format_ARGB32;
}

}  // namespace

bool ImagePanel::PaintIntoStore() {
  QWidget* top = window();
  Gadget* enclosingPanel = EnclosingPanel(Self);
  auto* enclosing = enclosingPanel != nullptr ? static_cast<ImagePanel*>(WidgetOf(enclosingPanel)) : nullptr;
  QBackingStore* store = top->backingStore();
  // A panel straight inside another that lies in the window, all at one device pixel a pixel, in
  // a store that the toolkit has already sized for the window. Before its first paint the X11
  // store has no image at all, and under the toolkit's high-DPI scaling (a scale factor, Xft.dpi
  // or a font dpi, even where the window's own ratio is 1) asking for the paint device then
  // dereferences that missing image.
  if (!StoreIsOneImage() || !isVisible() || devicePixelRatioF() != 1 || enclosing == nullptr ||
      enclosing->parentWidget() != top || !children().isEmpty() || store == nullptr || store->size() != top->size())
    return false;
  const QRect place = geometry();
  const QRect left = Vacated.isNull() ? place : Vacated;
  const QRect touched = place.united(left);
  if (!enclosing->rect().contains(touched)) return false;
  // Nothing else of the enclosing panel's, above or below, in the places painted.
  for (QObject* object : enclosing->children()) {
    const auto* sibling = qobject_cast<QWidget*>(object);
    if (sibling != nullptr && sibling != this && !sibling->isHidden() &&
        (sibling->geometry().intersects(place) || sibling->geometry().intersects(left)))
      return false;
  }
  const QPoint origin = enclosing->mapTo(top, QPoint());
  const QRegion uncovered = QRegion(left) - place;
  // The store's paint device is the store's to give only between its begin and end of a paint.
  store->beginPaint(uncovered.translated(origin) | place.translated(origin));
  QPaintDevice* device = store->paintDevice();
  if (!PlainImage(device) || device->devicePixelRatio() != 1 ||
      !QRect(QPoint(), static_cast<QImage*>(device)->size()).contains(touched.translated(origin))) {
    store->endPaint();
    return false;
  }
  auto& image = *static_cast<QImage*>(device);
  const PixelRows beneath = enclosing->ComposedPicture();
  const PixelRows picture = ComposedPicture();
  for (const QRect& part : uncovered) CopyPixels(beneath, part.topLeft(), image, part.topLeft() + origin, part.size());
  CopyPixels(picture, QPoint(), image, place.topLeft() + origin, place.size());
  store->endPaint();
  Vacated = QRect();
  // The toolkit's own next sync paints these pixels again and flushes them to the screen.
  update();
  return true;
}
