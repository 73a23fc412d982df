// SPDX-License-Identifier: MIT
#include "harmony_schemes.h"

#include "colour_marker.h"
#include "toolkit.h"

// Packs the ten angles into one Scheme, rings o0 to o4 and texts t0 to t4 in marker order, and
// hands it to the table form.
void ApplyScheme(MarkerScene& scene, std::int32_t o0, std::int32_t o1, std::int32_t o2, std::int32_t o3,
                 std::int32_t o4, std::int32_t t0, std::int32_t t1, std::int32_t t2, std::int32_t t3, std::int32_t t4) {
  ApplyScheme(scene, Scheme{{o0, o1, o2, o3, o4}, {t0, t1, t2, t3, t4}});
}

void ApplyScheme(MarkerScene& scene, const Scheme& scheme) {
  for (std::size_t i = 0; i < scene.Markers.size(); ++i) {
    TIndex& marker = *scene.Markers[i];
    // For example, the first row, {0, 180, -1, -1, -1}, shows markers 0 and 1 only.
    if (scheme.Rings[i] < 0) {
      HideGadget(marker.TextField);
      HideGadget(marker.Selector);
      continue;
    }
    ShowGadget(marker.TextField);
    ShowGadget(marker.Selector);
    marker.Offset = scheme.Rings[i];
    marker.OffsetTextField = scheme.Texts[i];
    // New offsets take effect only when Position runs, through UpdateMarkers, after this call.
    EnableGadget(marker.Selector);
  }
}
