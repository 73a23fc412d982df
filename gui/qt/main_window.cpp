// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>

#include <utility>

MainWindow::MainWindow(int width, int height, std::function<void()> onClose)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      OnClose(std::move(onClose)) {
  setFixedSize(width, height);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  OnClose();
}

void MainWindow::FitText(const QString& text, int room) {
  // Below this a text is no longer read, fitting or not.
  constexpr int SmallestPixels = 6;
  QFont fitted = font();
  for (int pixels = QFontInfo(fitted).pixelSize();
       pixels > SmallestPixels && QFontMetrics(fitted).horizontalAdvance(text) > room;)
    fitted.setPixelSize(--pixels);
  if (fitted != font()) setFont(fitted);
}
