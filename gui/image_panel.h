// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <optional>

struct Pixmap;

// A panel: a container without a background of its own, optionally showing an image in tile mode
// over what lies beneath it, and optionally reporting the mouse.
//
// What lies beneath a panel is its parent's background and image at the panel's position, not
// the lower siblings, so a panel paints that itself and then its image, source-over.
class ImagePanel : public QWidget {
 public:
  ImagePanel(QWidget* parent, bool reportsMouse);

  bool ReportsMouse() const { return Reports; }
  // A premultiplied display copy is made; the source stays as it is.
  void SetImage(const Pixmap* image);

  // The position this panel last reported, for dropping moves that go nowhere.
  std::optional<QPoint> LastReported;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintBeneath(QPainter& painter) const;
  static void PaintEnclosing(QPainter& painter, const QWidget* widget, QPoint offset);
  void PaintTiles(QPainter& painter) const;

  bool Reports;
  const Pixmap* Source = nullptr;  // the image shown, for its finer picture on HiDPI screens
  QImage Display;
};
