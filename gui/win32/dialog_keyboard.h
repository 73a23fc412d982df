// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what a dialog does for the keyboard and the window's own message
// procedure does not, on top of the dialog manager's walk (IsDialogMessage):
//
//  - the focus comes back to the control that had it when the window is active again;
//  - focus frames stay hidden until the keyboard is used, as the system's keyboard-cue setting
//    and the last input have it at the start;
//  - the arrow keys go round inside a group of radio buttons, the buttons of one parent.

#include "gadget.h"

// For the window's WM_ACTIVATE: keeps the focus when the window goes inactive, gives it back when
// it is active again. True when the focus was given back: the message is then done with, and the
// system must not give the focus to the window itself.
bool KeepFocusOverActivation(Gadget* window, WPARAM wParam);

// Starts a new window's keyboard cues from the last input, as a dialog does once it has its
// controls; a control made later starts from its window's cues.
void StartKeyboardCues(const Gadget* window);
void FollowKeyboardCues(const Gadget* control);

// For a key message on its way to the dialog manager: Tab, an arrow key or Alt shows the focus
// frames from then on, Alt the access keys' underlines too.
void NoteKeyboardUse(const MSG& msg, const Gadget* window);

// For a key message on its way to the dialog manager: an arrow key on a radio button moves the
// focus to the next or previous button of its parent that is shown and enabled, round from the
// last to the first and back, and selects it, as the dialog manager does within a group. True
// when the message is done with.
bool MoveRoundGroup(const MSG& msg, const Gadget* focus);

// Tab goes to the selected button of a group, as it does on every Windows dialog: the dialog
// manager gives the focus to the group's tab stop, and a radio button that gets the focus from
// the keyboard selects itself, which would be an action the user did not ask for.
void KeepTabStopOnSelected(const Gadget* group);
