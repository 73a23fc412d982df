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
  RadioButton(const QString& text, QWidget* parent);

  // Checks or clears the button without reporting an action.
  void Select(bool state);

  std::function<void()> OnAction;  // reports one action

 protected:
  // Every click goes through here; its check is reported by the click that follows.
  void nextCheckState() override;

 private:
  bool Quiet = false;  // while a change of the check is reported otherwise, or not at all
};
