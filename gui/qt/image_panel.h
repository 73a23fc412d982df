// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include "finer_pictures.h"
#include "panel_picture.h"

struct Gadget;
struct Pixmap;

// A panel: a container without a background of its own, optionally showing an image in tile mode
// over what lies beneath it, and optionally reporting the mouse.
//
// What lies beneath a panel is its parent's background and image at the panel's position, not
// the lower siblings, so a panel paints that itself and then its image, source-over.
class ImagePanel : public QWidget {
 public:
  // `gadget` is the gadget the panel is made for, whose image it shows; `finer` holds the finer
  // pictures of images.
  ImagePanel(QWidget* parent, Gadget* gadget, FinerPictures& finer);

  // The gadget has a new image: on a finer screen its finer picture is made ready, and the panel
  // is repainted with every panel inside it.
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
  // What the panel shows at one device pixel a pixel: its composed picture (panel_picture.h).
  PixelRows ComposedPicture();
  // On finer screens the painter lays the finer pictures over each other instead.
  const QImage& FinerPictureForScreen();
  void PaintBeneath(QPainter& painter);
  static void PaintEnclosing(QPainter& painter, const Gadget* gadget, QPoint offset);
  void PaintTiles(QPainter& painter);

  Gadget* Self;
  FinerPictures& FinerStore;
  QImage DisplayCopy;                  // the image premultiplied, made for the painter on finer screens only
  const QImage* ShownFiner = nullptr;  // the finer picture for the ratio below, or none
  qreal ShownFinerRatio = 1;
  QRect Vacated;  // the places left since the panel was last painted into the store, in its parent
};
