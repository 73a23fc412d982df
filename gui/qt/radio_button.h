// SPDX-License-Identifier: MIT
#pragma once

#include <QRadioButton>

#include <functional>

// A radio button that reports every selection made by the user as one action: a click with the
// mouse or the space bar (also on the selected button), an arrow key that moves the selection
// within its group, and a check set through the accessibility interface. Selecting it from the
// program reports nothing.
class RadioButton : public QRadioButton {
 public:
  // `onAction` reports one action.
  RadioButton(const QString& text, QWidget* parent, std::function<void()> onAction);

  // How many pixels wide its text may be and still show whole beside the mark.
  int TextRoom() const;

  // Checks or clears the button without reporting an action.
  void Select(bool state);

 protected:
  // The whole rectangle takes a click, not only the mark and the text.
  bool hitButton(const QPoint& point) const override { return rect().contains(point); }
  // Every click goes through here; its check is reported by the click that follows.
  void nextCheckState() override;

 private:
  std::function<void()> OnAction;
  bool Quiet = false;  // while a change of the check is reported otherwise, or not at all
};
