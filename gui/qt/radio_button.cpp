// SPDX-License-Identifier: MIT
#include "radio_button.h"

#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionButton>
#include <utility>

RadioButton::RadioButton(const QString& text, QWidget* parent, std::function<void()> onAction)
    : QRadioButton(text, parent), OnAction(std::move(onAction)) {
  // A click (the mouse, the space bar, and the arrow keys, which click the next button of the
  // group in Qt 6.4) is reported once, after its check has moved.
  connect(this, &QAbstractButton::clicked, this, [this] { OnAction(); });
  // A check that no click brings (the accessibility interface's toggle) is reported as one.
  connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
    if (checked && !Quiet) OnAction();
  });
}

void RadioButton::Select(bool state) {
  const QScopedValueRollback quiet(Quiet, true);
  setChecked(state);
}

void RadioButton::nextCheckState() {
  const QScopedValueRollback quiet(Quiet, true);
  QRadioButton::nextCheckState();
}

int RadioButton::TextRoom() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this).width();
}
