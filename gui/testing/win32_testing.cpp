// SPDX-License-Identifier: MIT
// The test-only operations on the Win32 backend: read-back from the native windows, back in
// pixels, the pending input, and the events queued without a handler.
#include "device_pixels.h"
#include "gadget.h"
#include "toolkit_internals.h"
#include "toolkit_testing.h"
#include "wide_text.h"

void ProcessPendingEvents() { DispatchPending(); }

std::vector<Event> TakeQueuedEvents() { return TheEventQueue().TakeQueued(); }

GadgetRect GadgetShape(const Gadget* gadget) { return ShapeInPixels(gadget); }

bool GadgetShown(const Gadget* gadget) { return (GetWindowLongPtrW(gadget->Hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

bool GadgetEnabled(const Gadget* gadget) { return IsWindowEnabled(gadget->Hwnd) != FALSE; }

Gadget* GadgetParent(const Gadget* gadget) { return gadget->Parent; }

std::string GadgetText(const Gadget* gadget) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(gadget->Hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(gadget->Hwnd, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}
