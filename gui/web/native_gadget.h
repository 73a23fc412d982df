// SPDX-License-Identifier: MIT
#pragma once

// Inside the web backend only: a gadget's native part, the number of its element in the page.

struct NativeGadget {
  int Element = 0;  // the page's script keeps the element under this number (page.js)
};
