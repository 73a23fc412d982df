// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

// A top-level window of fixed client size, on the button-face background, with a title bar that
// holds the window menu and the close box only. Closing it is the program's decision: the close
// box reports it and leaves the window open.
class MainWindow : public QWidget {
 public:
  MainWindow(int width, int height, std::function<void()> onClose);

  // Makes the window's font, which its gadgets take, small enough for `text` to show whole in
  // `room` pixels: the largest pixel size of the default family, never larger than before, at
  // which it fits. A desktop whose default font already fits keeps it.
  void FitText(const QString& text, int room);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<void()> OnClose;
};
