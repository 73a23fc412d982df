// SPDX-License-Identifier: MIT
#pragma once

// What tests do to the running program and read back of it, the same on every backend. Input
// goes in as a person gives it, at window coordinates (the client area's top-left corner is
// (0, 0)), through the toolkit's real input path, and the toolkit's pending work is done before
// each call returns. Each backend has its own implementation (tests/support/qt, tests/support/win32);
// they act on the program's window, the toolkit's ActiveWindow().

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit.h"
#include "toolkit_testing.h"

struct WindowPoint {
  int X = 0, Y = 0;
  bool operator==(const WindowPoint&) const = default;
  WindowPoint operator+(WindowPoint other) const { return {X + other.X, Y + other.Y}; }
};

// A picture of the client area, one 0xFFRRGGBB value a pixel, rows top-down.
struct WindowImage {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;

  bool Empty() const { return Pixels.empty(); }
  std::uint32_t At(int x, int y) const {
    return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
  std::uint32_t At(WindowPoint point) const { return At(point.X, point.Y); }
  bool operator==(const WindowImage&) const = default;
};

// The keys tests send. Control and Shift, while held, modify the keys pressed after them. (In the
// order of Qt's key codes, so that sets of held keys release in the order they always did.)
enum class Key { Space, Digit0, Digit5, Digit9, A, F, V, Z, Tab, Backspace, Left, Up, Right, Down, Shift, Control };
const char* KeyName(Key key);

// What a window's frame offers.
struct WindowFrame {
  bool TitleBar = false, WindowMenu = false, CloseBox = false, MinimiseBox = false, MaximiseBox = false;
  bool FixedSize = false;  // the user cannot resize it
  bool Visible = false;
  bool operator==(const WindowFrame&) const = default;
};

// ---- Input ---------------------------------------------------------------------------------------

// Puts the pointer away from where the program's window comes, before it is made: where the last
// test left it would otherwise count (a panel reports no move to the position it reported last).
void ParkPointer();

void PressAt(WindowPoint point, int button = LeftButton);
void ReleaseAt(WindowPoint point, int button = LeftButton);
void MoveTo(WindowPoint point);
// Waits a bounded time for the system to tell the window that the pointer has left it, where it
// does so from a timer rather than at the move (Wine polls the pointer a few times a second).
void AwaitLeave();
// A left press and release at one point.
void ClickAt(WindowPoint point);
void PressKey(Key key);
void ReleaseKey(Key key);
// Types text into the gadget that has the keyboard focus, as key strokes.
void TypeText(std::string_view text);
// What the clipboard holds for a paste.
void SetClipboardText(std::string_view text);
// Asks the window to close, as its close box does. True when it did close.
bool CloseBox();

// ---- Probes --------------------------------------------------------------------------------------

// A gadget's top-left corner and middle in window coordinates (the window itself: (0, 0)).
WindowPoint Corner(const Gadget* gadget);
WindowPoint Centre(const Gadget* gadget);
bool Checked(const Gadget* button);
// The pointer shape in force, by its number; -1 for a shape the program never sets.
int Pointer();
// A gadget's tooltip text; empty when it has none.
std::string Tooltip(const Gadget* gadget);
// The children of a gadget as they lie, topmost first: its native children, then the light
// gadgets that its surface draws beneath them (gui/gadget_tree.h); null for a native child the
// toolkit made for itself.
std::vector<Gadget*> Children(const Gadget* gadget);
// "window", "panel", "label", "button" or "field", from the native kind of the gadget.
std::string Kind(const Gadget* gadget);
// Whether a label shows an ampersand as it is, rather than as a mnemonic or markup.
bool ShowsTextAsIs(const Gadget* label);
// The gadget with the keyboard focus, or null; and whether a pop-up (a menu) takes the keys.
const Gadget* Focused();
bool PopupOpen();
WindowFrame Frame(const Gadget* window);
// The system's button-face colour, 0xFFRRGGBB.
std::uint32_t ButtonFaceColour();
// Waits a bounded time for the window to be on the screen; false if it is not.
bool WindowExposed();
// Whether the program runs under Wine, whose controls differ from Windows' own in a few known ways.
bool UnderWine();
// What the window shows now; empty when the platform cannot say.
WindowImage Screen();
// What the window shows once everything in it is painted afresh.
WindowImage Picture();
// Paints the window and every gadget in it afresh, in place, before returning.
void RepaintEverything();

// ---- Rectangles, for tests ----------------------------------------------------------------------

inline bool Contains(const GadgetRect& r, WindowPoint p) {
  return p.X >= r.X && p.Y >= r.Y && p.X < r.X + r.Width && p.Y < r.Y + r.Height;
}
inline bool Contains(const GadgetRect& outer, const GadgetRect& inner) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
         inner.Y + inner.Height <= outer.Y + outer.Height;
}
inline GadgetRect Intersection(const GadgetRect& a, const GadgetRect& b) {
  const int left = a.X > b.X ? a.X : b.X, top = a.Y > b.Y ? a.Y : b.Y;
  const int right = a.X + a.Width < b.X + b.Width ? a.X + a.Width : b.X + b.Width;
  const int bottom = a.Y + a.Height < b.Y + b.Height ? a.Y + a.Height : b.Y + b.Height;
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}
