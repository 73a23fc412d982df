// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what assistive technology (a screen reader) reads of a gadget's
// window. Readers ask a window for its accessible object with WM_GETOBJECT; the answer is the
// system's own object for the window, with the program's name, description and role in place of
// the system's where the program gives one.

#include <windows.h>

#include <string_view>

#include "gadget.h"

enum class AccessibleText { Name, Description };
// The role a window of the toolkit's own classes plays: the system's (a client area), a frame, or
// a group of the gadgets in it.
enum class AccessibleRole { System, Window, Grouping };

// Gives the window a name or a description; an empty text gives the system's back. Setting the
// text it has already changes nothing, and is not announced again. A window of the system's
// control classes is subclassed the first time, so that it answers WM_GETOBJECT itself; windows
// of the toolkit's own classes answer it with AnswerAccessibleObject.
void SetAccessibleText(HWND window, bool ownClass, AccessibleText which, std::string_view text);

// A light gadget (gadget_tree.h: a ring) has no window: it is a simple element of the accessible
// object of its surface, the window of the panel it lies in, among that panel's children in
// creation order. Its name and description are set as a window's are, the same text not again;
// readers that follow the surface hear of each change, of the child's id.
void SetLightText(Gadget* light, AccessibleText which, std::string_view text);
// Readers that follow the surface hear `event` (EVENT_OBJECT_SHOW, ...) of the light gadget.
void AnnounceLight(const Gadget* light, DWORD event);
// The light gadget's child id in its surface's object: its place among the panel's children,
// from 1.
LONG LightChildId(const Gadget* light);

// WM_GETOBJECT for a window of the toolkit's own classes. True, with the message's result in `result`, when the
// window has anything of its own to tell; otherwise the message goes on to DefWindowProc.
bool AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleRole role, LRESULT& result);

// The window is going (WM_NCDESTROY): its texts go with it. Objects that readers still hold
// answer from then on as the system's do for a window that is gone.
void ForgetAccessibleTexts(HWND window);
