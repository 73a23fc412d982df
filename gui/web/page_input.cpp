// SPDX-License-Identifier: MIT
// What the page's script (page.js) hands the backend: its input, translated into
// gui/platform_input.h, and the screen's changes. The browser calls each of these from one of its
// events, and the program's handler runs to its end before it returns, so each event is handled
// before the next.
#include <emscripten.h>

#include "platform_input.h"
#include "toolkit_state.h"

extern "C" {

// Positions are whole CSS pixels of the window's client area, floored by the script. Each
// answers whether the page is not to see the input itself.
EMSCRIPTEN_KEEPALIVE int ZirkeltonPointerPressed(int button, int x, int y, int first) {
  return PointerPressed(button, {x, y}, first != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int ZirkeltonPointerReleased(int button, int x, int y, int last) {
  return PointerReleased(button, {x, y}, last != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int ZirkeltonPointerMoved(int x, int y, int held) { return PointerMoved({x, y}, held) ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int ZirkeltonPointerDoubleClicked() { return PointerDoubleClicked() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void ZirkeltonPointerLeft() { PointerLeft(); }

EMSCRIPTEN_KEEPALIVE int ZirkeltonPointerCaptured() { return PointerCaptured() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void ZirkeltonButtonChosen(int element) {
  if (Gadget* button = GadgetOf(element)) ButtonChosen(button);
}

EMSCRIPTEN_KEEPALIVE void ZirkeltonFieldEdited(int element, const char* text) {
  if (Gadget* field = GadgetOf(element)) FieldEdited(field, text);
}

EMSCRIPTEN_KEEPALIVE void ZirkeltonCloseAsked(int element) {
  if (Gadget* window = GadgetOf(element)) CloseAsked(window);
}

EMSCRIPTEN_KEEPALIVE void ZirkeltonScreenChanged() { ScreenChanged(); }
}
