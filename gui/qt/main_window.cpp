#include "main_window.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>

#include "event_queue.h"
#include "gadget.h"

MainWindow::MainWindow(int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  setFixedSize(width, height);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  PostEvent({WindowClose, GadgetOf(this), 0, 0, 0});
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
