// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <QCloseEvent>

#include "event_queue.h"
#include "gadget.h"

// Filled with the button colour that panels paint beneath themselves, so their edges match the
// face around them.
MainWindow::MainWindow(int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  setFixedSize(width, height);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Ignored, so the window stays open until the program acts on the posted WindowClose.
  event->ignore();
  PostEvent({WindowClose, GadgetOf(this), 0, 0, 0});
}
