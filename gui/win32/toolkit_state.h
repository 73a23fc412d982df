// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: everything the backend keeps for a run, in one object, and what
// its parts share.

#include <windows.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "gadget.h"

struct ToolkitState {
  std::unordered_map<HWND, Gadget*> Gadgets;  // by the native window made for each
  HWND Tooltips = nullptr;
  HFONT Font = nullptr;              // the last window's, shared by all its gadgets
  HCURSOR Override = nullptr;        // the shape in force over every gadget, or none
  HICON WindowIcon = nullptr;        // made from a pixmap, owned here
  bool Quiet = false;                // the program itself changes a control: no action
  Gadget* PointerOnField = nullptr;  // the panel whose field the pointer is over, or none
  Gadget* AskedAwake = nullptr;      // the panel whose fields woke at a dialog manager's question
  bool ReadersListen = false;        // assistive technology has asked for an accessible object
  bool Closing = false;              // a window is being destroyed: its fields stay as they are
  // Places to paint again, not yet painted or handed to the system (MarkInvalid).
  std::vector<std::pair<HWND, RECT>> Marked;
};

// The backend's state for this run, once the platform has started; null before.
ToolkitState* TheToolkitState();
// The gadget a native window was made for, or null.
Gadget* GadgetOf(HWND hwnd);

// A place on a window's surface to paint again, in device pixels of its client area. The places
// an event's handling marks are painted together once the event is handled, and any still
// marked before the next message is taken are made invalid, as one region a window: each call
// that makes a part invalid is a trip to Wine's server, and a drag move of five markers marks
// twenty places.
void MarkInvalid(HWND hwnd, const RECT& place);
// The surface a light gadget or a resting field lies on, its parent panel's window, is to paint
// again where the gadget lies at `shape` (MarkInvalid).
void RepaintPlace(const Gadget* gadget, const GadgetRect& shape);

// The mouse buttons a message's key state can hold.
inline constexpr WPARAM AnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

// The window style of the program's windows.
inline constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// The native shape, in device pixels of the parent's client area, of a gadget at `shape` pixels
// in it. Each edge is scaled from its place in the window, so that the edges of gadgets in
// different parents line up as their pixels do.
RECT DeviceShape(const Gadget* parent, const GadgetRect& shape);
// Places a window's frame so that its client area lies at its shape on the screen of its dots an
// inch.
void PlaceWindow(const Gadget* window);
// The frame, in device pixels of the screen, of a window whose client area lies at `x`, `y`,
// `width` by `height` pixels on a screen of `dpi` dots an inch.
RECT Frame(int x, int y, int width, int height, int dpi);
