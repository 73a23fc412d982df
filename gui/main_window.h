// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A top-level window of fixed client size, on the button-face background, with a title bar that
// holds the window menu and the close box only. Closing it is the program's decision: the close
// box posts an event and leaves the window open.
class MainWindow : public QWidget {
 public:
  explicit MainWindow(int width, int height);

 protected:
  void closeEvent(QCloseEvent* event) override;
};
