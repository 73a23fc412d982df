// SPDX-License-Identifier: MIT
#pragma once

// What each backend does for the shared gadget tree. The toolkit operations (toolkit.cpp) change
// the tree first and then call one of these, so a backend only maps: it makes and changes the
// native objects the tree needs, and decides nothing that the tree already says. Every function
// acts at once, before it returns.
//
// A light gadget (gadget_tree.h: IsLight) gets no native object: the backend paints it on the
// surface of the panel it lies in, from the tree (panel_composition.h: ForEachLightPicture), and
// tells the platform's assistive technology of it as a child of that panel. Its shape, showing,
// image and repaint are the places of that surface to paint again.

#include <string>
#include <string_view>
#include <vector>

#include "gadget.h"
#include "toolkit.h"

// Starts the platform, once per process.
void StartPlatform();
// Blocks until the platform has work, and does it: its input reaches platform_input.h meanwhile.
void WaitForPlatform();
// The program's handler is done with one event.
void EventHandled();

// A new gadget, its record filled in: the native object for it, placed in its parent below every
// earlier sibling and shown; a window shown and made active.
void MapCreated(Gadget* gadget, int style);
// The window goes with all its gadgets; the records go after this returns.
void MapDestroyed(Gadget* window);
// The gadget's new shape; `was` the shape it had, which a light gadget's surface paints again.
void MapShape(Gadget* gadget, const GadgetRect& was);
void MapShown(Gadget* gadget);
void MapEnabled(Gadget* gadget);
// The gadget's text, or a window's title.
void MapText(Gadget* gadget);
// A radio button's selection, and so its siblings'.
void MapSelected(Gadget* button);
void MapTooltip(Gadget* gadget);
void MapAccessibleName(Gadget* gadget);
void MapAccessibleDescription(Gadget* gadget);
// The panel shows its new image: it and every gadget inside it are repainted.
void MapImage(Gadget* panel);
// The gadget and its children are repainted.
void MapRepaint(Gadget* gadget);
void MapWindowIcon(Gadget* window, const Pixmap* icon);
void MapPointer(int shape);
// The window's font becomes small enough, never larger, for `text` to show whole in the gadget
// once it is `width` pixels wide.
void MapFittedFont(Gadget* gadget, std::string_view text, int width);

// What a backend may ask of the shared part besides the tree: each text the last window's font
// was fitted to, once, in a kind of gadget at a width in pixels, in the order fitted. A backend
// that must fit the font again (the window has come onto another screen) fits it to these.
struct FittedText {
  GadgetKind Kind;
  int Width;
  std::string Text;
  bool operator==(const FittedText&) const = default;
};
const std::vector<FittedText>& FittedTexts();
