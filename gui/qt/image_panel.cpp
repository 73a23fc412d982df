// SPDX-License-Identifier: MIT
#include "image_panel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

#include "device_pixels.h"
#include "gadget.h"
#include "gadget_tree.h"
#include "panel_composition.h"
#include "panel_picture.h"
#include "resting_fields.h"
#include "text_field.h"

namespace {

// The pixels of `source` in `from` into rows `width` pixels long at `target`.
void CopyPixels(const PixelRows& from, const QRect& source, std::uint32_t* to, int width, QPoint target) {
  for (int y = 0; y < source.height(); ++y) {
    const std::uint32_t* row = from.Row(source.y() + y) + source.x();
    std::copy(row, row + source.width(),
              to + static_cast<std::size_t>(target.y() + y) * static_cast<std::size_t>(width) + target.x());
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

void ImagePanel::LightChanged(const GadgetRect& place) {
  QRect area(place.X, place.Y, place.Width, place.Height);
  // Where the screen's ratio is not whole, the toolkit's own rounding of the area to device
  // pixels is its own: a pixel more on each side covers every device pixel the gadget touches.
  if (devicePixelRatio() != qRound(devicePixelRatio())) area.adjust(-1, -1, 1, 1);
  update(area);
}

void PanelPaintsAgain(const Gadget* inside, const GadgetRect& place) {
  if (IsSeen(inside->Parent)) static_cast<ImagePanel*>(WidgetOf(inside->Parent))->LightChanged(place);
}

void ImagePanel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const qreal ratio = painter.device()->devicePixelRatio();
  const int dpi = ratio == 1 ? StandardDpi : qRound(StandardDpi * ratio);
  const PixelRows picture = ComposedPictureAt(Self, Face(), dpi);
  Lights.clear();
  ForEachLightPicture(Self, Face(), dpi, [this](const PixelRows& light, const GadgetRect& place) {
    Lights.push_back({light, QRect(place.X, place.Y, place.Width, place.Height)});
  });
  if (ratio == 1) PaintInBands(painter, picture, event->region());
  else PaintScaled(painter, picture, event->region(), ratio);
  PaintRestingFields(painter, event->region());
}

void ImagePanel::Compose(const PixelRows& picture, const QRect& part, std::uint32_t* to, int width, QPoint origin) {
  CopyPixels(picture, part, to, width, part.topLeft() - origin);
  for (const Light& light : Lights) {
    const QRect shown = light.Place.intersected(part);
    if (!shown.isEmpty())
      CopyPixels(light.Picture, shown.translated(-light.Place.topLeft()), to, width, shown.topLeft() - origin);
  }
}

void ImagePanel::PaintInBands(QPainter& painter, const PixelRows& picture, const QRegion& region) {
  // The parts asked for, in bands small enough that the painter copies each on this thread: a
  // larger copy it splits among threads of its own, which it starts for the first large paint
  // and which then stay, with their memory, for a copy that takes microseconds. Where light
  // gadgets are shown, each band is composed with them first, in a band's worth of memory.
  constexpr int BandPixels = 8192;
  const QImage whole = Viewed(picture);
  for (const QRect& part : region) {
    const int rows = std::max(1, BandPixels / std::max(1, part.width()));
    for (int top = part.top(); top <= part.bottom(); top += rows) {
      const QRect band(part.left(), top, part.width(), std::min(rows, part.bottom() + 1 - top));
      if (Lights.empty()) {
        painter.drawImage(band.topLeft(), whole, band);
        continue;
      }
      Band.resize(static_cast<std::size_t>(band.width()) * static_cast<std::size_t>(band.height()));
      Compose(picture, band, Band.data(), band.width(), band.topLeft());
      painter.drawImage(band.topLeft(), Viewed({Band.data(), band.width(), band.height()}));
    }
  }
}

void ImagePanel::PaintScaled(QPainter& painter, const PixelRows& picture, const QRegion& region, qreal ratio) {
  // On a finer screen the picture is composed in the screen's device pixels, and drawn one to
  // one from the panel's corner: each edge lies where the device pixel rules of
  // gui/device_pixels.h put it, as Qt rounds its geometry at 150 % and 200 %. With light gadgets
  // shown, a copy of it holds them, brought up to date wherever the region touches.
  PixelRows shown = picture;
  if (!Lights.empty()) {
    const std::size_t size = static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height);
    if (WithLights.size() != size) WithLights.assign(size, 0);
    const QRect whole(0, 0, picture.Width, picture.Height);
    for (const QRect& part : region) {
      // Every device pixel the part touches, whatever the toolkit's rounding.
      const QRect device = QRect(QPoint(static_cast<int>(std::floor(part.left() * ratio)),
                                        static_cast<int>(std::floor(part.top() * ratio))),
                                 QPoint(static_cast<int>(std::ceil((part.right() + 1) * ratio)) - 1,
                                        static_cast<int>(std::ceil((part.bottom() + 1) * ratio)) - 1))
                               .intersected(whole);
      Compose(picture, device, WithLights.data(), picture.Width, QPoint());
    }
    shown = {WithLights.data(), picture.Width, picture.Height};
  }
  QImage image = Viewed(shown);
  image.setDevicePixelRatio(ratio);
  painter.setClipRegion(region);
  painter.drawImage(QPointF(0, 0), image);
}

void ImagePanel::PaintRestingFields(QPainter& painter, const QRegion& region) {
  bool clipped = false;
  // Above the light gadgets, the lowest first, as their widgets would lie.
  for (auto child = Self->Children.rbegin(); child != Self->Children.rend(); ++child) {
    const Gadget* field = child->get();
    if (field->Kind != GadgetKind::TextField || !field->Shown || !FieldRests(field)) continue;
    const QRect place(field->Shape.X, field->Shape.Y, field->Shape.Width, field->Shape.Height);
    if (!region.intersects(place)) continue;
    if (!std::exchange(clipped, true)) painter.setClipRegion(region);
    painter.save();
    painter.translate(place.topLeft());
    static_cast<const TextField*>(WidgetOf(field))
        ->PaintAsShown(painter, QString::fromStdString(field->Text), place.size());
    painter.restore();
  }
}

std::uint32_t ImagePanel::Face() const { return window()->palette().color(QPalette::Button).rgb(); }

bool ImagePanel::event(QEvent* event) {
  // A light gadget's tooltip, which has no widget to show it.
  if (event->type() == QEvent::ToolTip) {
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    for (const auto& child : Self->Children) {
      const GadgetRect& shape = child->Shape;
      if (IsLight(child.get()) && child->Shown && QRect(shape.X, shape.Y, shape.Width, shape.Height).contains(at)) {
        if (child->Tooltip.empty()) break;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), QString::fromStdString(child->Tooltip), this);
        return true;
      }
    }
  }
  return QWidget::event(event);
}
