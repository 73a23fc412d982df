// SPDX-License-Identifier: MIT
#pragma once

#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "gadget_rect.h"
#include "panel_picture.h"

struct Gadget;

// A panel: a container without a background of its own, optionally showing an image in tile mode
// over what lies beneath it, and optionally reporting the mouse.
//
// What lies beneath a panel is its parent's background and image at the panel's position, not
// the lower siblings; so the panel paints its composed picture (gui/panel_composition.h), which
// holds both, and over it the light gadgets in it (the rings) and its resting text fields,
// beneath its widgets.
class QPainter;

class ImagePanel : public QWidget {
 public:
  // `gadget` is the gadget the panel is made for, whose image it shows.
  ImagePanel(QWidget* parent, Gadget* gadget);

  // The gadget has a new image: the panel is repainted with every panel inside it.
  void ImageChanged();
  // The light gadget's place on this panel shows something else: it is painted again with the
  // next paint of the panel.
  void LightChanged(const GadgetRect& place);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The picture to paint from at `dpi`, up to date in the parts of `region`: the composed picture
  // itself, or, with light gadgets shown in it, a copy with them laid over.
  PixelRows Surface(const QRegion& region, qreal ratio, int dpi);
  void PaintSurface(QPainter& painter, const PixelRows& surface, const QRegion& region, qreal ratio);
  // The resting text fields in it (resting_fields.h), as their widgets would paint them.
  void PaintRestingFields(QPainter& painter, const QRegion& region);
  std::uint32_t Face() const;

  Gadget* Self;
  std::vector<std::uint32_t> WithLights;  // the composed picture with the light gadgets over it
  struct Light {
    PixelRows Picture;
    GadgetRect Place;
  };
  std::vector<Light> Lights;  // kept for the next paint, to spare an allocation a move
};
