// SPDX-License-Identifier: MIT
#pragma once

// The program's mouse buttons (the event data of toolkit.h) as Qt's.

#include <Qt>

#include "toolkit.h"

inline Qt::MouseButton QtButton(int button) {
  switch (button) {
    case RightButton: return Qt::RightButton;
    case MiddleButton: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}
