// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>

#include <utility>

#include "text_fit.h"

MainWindow::MainWindow(int width, int height, std::function<void()> onClose)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      OnClose(std::move(onClose)) {
  // With CustomizeWindowHint, only the hints named above apply, so the title bar shows no minimize
  // or maximize box.
  setFixedSize(width, height);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open whatever OnClose does.
  event->ignore();
  OnClose();
}

void MainWindow::FitText(const QString& text, int room) {
  const int pixels = QFontInfo(font()).pixelSize();
  QFont fitted = font();
  // The measure handed over is the text's advance width at a trial pixel size, with one font copy
  // reused for every trial.
  const int fitting = FittingPixelSize(pixels, room, [&](int size) {
    fitted.setPixelSize(size);
    return QFontMetrics(fitted).horizontalAdvance(text);
  });
  // An unchanged size leaves the font as it was, never set explicitly.
  if (fitting == pixels) return;
  fitted.setPixelSize(fitting);
  setFont(fitted);
}
