// SPDX-License-Identifier: MIT
#include "event_loop.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "colour_marker.h"
#include "gadget_layout.h"
#include "harmony_schemes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Leak check first, since _Exit(0) skips static destructors: the static Application, and with it
// the window, is never destroyed.
[[noreturn]] void EndProcess() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_do_leak_check();
#endif
  std::_Exit(0);
}

// Finds the sending button by its place in its group's array, and that index picks the wheel, the
// scheme or the display mode in the same order as the layout's rows. Each change re-places the
// markers at the current base angle.
void HandleAction(Application& app, const Gadget* source) {
  for (std::size_t i = 0; i < app.WheelButtons.size(); ++i) {
    if (source != app.WheelButtons[i]) continue;
    const Pixmap* wheels[] = {app.MunsellWheel.get(), app.IttenWheel.get(), app.KueppersWheel.get()};
    SetPanelImage(app.WheelPanel, wheels[i], 0);
    app.CurrentWheel = wheels[i];
    SetAccessibleName(app.WheelPanel, WheelNames[i]);
    UpdateMarkers(app, app.BaseAngle);
    return;
  }
  for (std::size_t k = 0; k < app.HarmonyButtons.size(); ++k) {
    if (source != app.HarmonyButtons[k]) continue;
    ApplyScheme(app, Schemes[k]);
    UpdateMarkers(app, app.BaseAngle);
    return;
  }
  for (std::size_t mode = 0; mode < app.ModeButtons.size(); ++mode) {
    if (source != app.ModeButtons[mode]) continue;
    app.DisplayMode = static_cast<int>(mode);
    UpdateMarkers(app, app.BaseAngle);
    return;
  }
  // A marker's text field: the user's typing stays until the marker is next placed.
}

}  // namespace

// The wheel panel is 200 by 200, so its centre is (100, 100). For (50, 150): dx is -50 and dy is
// 50, so q is -1 and atan gives -45 degrees; dx < 0 adds 180, giving 135 at offset 0.
int DragAngle(std::int64_t x, std::int64_t y, int offset, int previous) {
  const std::int64_t dx = x - 100;
  const std::int64_t dy = y - 100;
  if (dx == 0 && dy == 0) return previous;
  // Each step is stored as a double: a chain kept in extended precision gives 134 for (50, 150).
  const double q = static_cast<double>(dy) / static_cast<double>(dx);  // +-infinity straight above or below
  // Radians to degrees. atan covers only -90 to 90, hence the half turn added for points left of
  // the centre.
  double a = std::atan(q) * 57.29577951308232;
  if (dx < 0) a = a + 180;
  a = a - offset;
  // Truncates toward zero, also for negative angles: -21.8 becomes -21.
  return static_cast<int>(a);
}

void HandleEvent(Application& app, const Event& event) {
  switch (event.Id) {
    case MouseDown:
      if (event.Data != LeftButton) return;
      for (std::size_t i = 0; i < app.Markers.size(); ++i) {
        if (event.Source != app.Markers[i]->Selector) continue;
        app.DraggedMarker = static_cast<int>(i);
        SetPointer(CrosshairPointer);
        DisableGadget(app.Markers[i]->Selector);
      }
      return;
    case MouseUp:
      if (event.Data != LeftButton || app.DraggedMarker < 0) return;
      EnableGadget(app.Markers[static_cast<std::size_t>(app.DraggedMarker)]->Selector);
      app.DraggedMarker = -1;
      SetPointer(DefaultPointer);
      return;
    case MouseMove:
      if (event.Source != app.WheelPanel) {
        SetPointer(HandPointer);
      } else if (app.DraggedMarker >= 0) {
        const TIndex& dragged = *app.Markers[static_cast<std::size_t>(app.DraggedMarker)];
        app.BaseAngle = DragAngle(event.X, event.Y, dragged.Offset, app.BaseAngle);
        UpdateMarkers(app, app.BaseAngle);
      }
      return;
    case MouseLeave:
      // During a drag the crosshair stays when the pointer leaves.
      if (app.DraggedMarker == -1) SetPointer(DefaultPointer);
      return;
    case GadgetAction: HandleAction(app, event.Source); return;
    case WindowClose: EndProcess();
    default: return;
  }
}

void RunEventLoop(Application& app) {
  // Starts with no drag and base angle 0, the angle StartUp placed the markers at.
  app.DraggedMarker = -1;
  app.BaseAngle = 0;
  // The handler holds app by reference, so app must outlive the loop; main keeps it static.
  SetEventHandler([&app](const Event& event) { HandleEvent(app, event); });
  for (;;) WaitEvent();
}
