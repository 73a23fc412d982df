// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>

#include "panel_picture.h"

struct Gadget;

// A panel: a container without a background of its own, optionally showing an image in tile mode
// over what lies beneath it, and optionally reporting the mouse.
//
// What lies beneath a panel is its parent's background and image at the panel's position, not
// the lower siblings; so the panel paints its composed picture (gui/panel_composition.h), which
// holds both, and nothing else.
class ImagePanel : public QWidget {
 public:
  // `gadget` is the gadget the panel is made for, whose image it shows.
  ImagePanel(QWidget* parent, Gadget* gadget);

  // The gadget has a new image: the panel is repainted with every panel inside it.
  void ImageChanged();
  // Puts the panel's picture into the window's backing store at once, and what lies beneath at the
  // places it has left since, without a round through the toolkit's repaint and no flush to the
  // screen; the toolkit is still told, so that its next sync paints and flushes the same pixels.
  // False where that cannot be done exactly (another gadget overlaps, a finer screen, a store
  // the toolkit has not yet sized or that is not a plain image): the caller then repaints
  // through the toolkit.
  bool PaintIntoStore();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // What the panel shows at one device pixel a pixel, over the window's button face.
  PixelRows ComposedPicture();
  std::uint32_t Face() const;

  Gadget* Self;
  QRect Vacated;  // the places left since the panel was last painted into the store, in its parent
};
