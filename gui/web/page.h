// SPDX-License-Identifier: MIT
#pragma once

// Inside the web backend only: what the page's script (page.js) does for the backend. Elements
// are named by their number; positions and sizes are in CSS pixels, pictures in device pixels.

#include <cstdint>

extern "C" {
// Listens for the page's input and for changes of its device pixel ratio.
void zirkelton_start();
// An element for a gadget of `kind` (GadgetKind's number) in the element of `parent`, or in the
// page for a window, shown; `reportsMouse` for a panel of the wheel and the rings. A light
// gadget's element has no canvas and takes no pointer input: it only tells assistive technology
// of the gadget, over its place on the canvas that draws it.
void zirkelton_create(int element, int kind, int parent, int reportsMouse, int light);
// The window's element goes with everything in it.
void zirkelton_destroy(int window);
void zirkelton_place(int element, double left, double top, double width, double height);
void zirkelton_show(int element, int shown);
void zirkelton_enable(int element, int enabled);
void zirkelton_text(int element, const char* text);
void zirkelton_select(int element, int selected);
void zirkelton_tooltip(int element, const char* text);
// `description`: 0 the name, 1 the description; an empty text removes it.
void zirkelton_accessible(int element, int description, const char* text);
// A panel's canvas shows `width` by `height` pixels, four bytes each (red, green, blue, alpha).
void zirkelton_paint(int element, const std::uint8_t* rgba, int width, int height);
// The part of a panel's canvas at (`left`, `top`) shows `width` by `height` pixels, as above; the
// canvas keeps its size and the rest of its picture.
void zirkelton_paint_part(int element, const std::uint8_t* rgba, int left, int top, int width, int height);
// The page's icon from `width` by `height` RGBA pixels; none gives the site's own icon back.
void zirkelton_icon(const std::uint8_t* rgba, int width, int height);
void zirkelton_pointer(int shape);
// The window's font: its size in CSS pixels, and a text's width in it at `pixels`.
double zirkelton_font_pixels();
void zirkelton_set_font_pixels(int pixels);
double zirkelton_text_width(const char* text, int pixels);
double zirkelton_device_ratio();
// The page's button face, 0xAARRGGBB.
std::uint32_t zirkelton_button_face();
}
