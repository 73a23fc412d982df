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
  // The composed picture at one device pixel a pixel, or scaled to a finer screen, with the light
  // gadgets over it, where the region asks.
  void PaintInBands(QPainter& painter, const PixelRows& picture, const QRegion& region);
  void PaintScaled(QPainter& painter, const PixelRows& picture, const QRegion& region, qreal ratio);
  // The picture's `part` with the light gadgets laid over it, into rows `width` pixels long that
  // begin at `origin`.
  void Compose(const PixelRows& picture, const QRect& part, std::uint32_t* to, int width, QPoint origin);
  // The resting text fields in it (resting_fields.h), as their widgets would paint them.
  void PaintRestingFields(QPainter& painter, const QRegion& region);
  std::uint32_t Face() const;

  Gadget* Self;
  struct Light {
    PixelRows Picture;
    QRect Place;  // in device pixels
  };
  std::vector<Light> Lights;              // the shown light gadgets, the lowest first
  std::vector<std::uint32_t> Band;        // one band composed with them, at one device pixel a pixel
  std::vector<std::uint32_t> WithLights;  // the whole picture with them, on a finer screen
};

// The panel that `inside` lies in paints `place` again with its next paint, where the panel is
// seen: the place a light gadget or a resting field left or took.
void PanelPaintsAgain(const Gadget* inside, const GadgetRect& place);
