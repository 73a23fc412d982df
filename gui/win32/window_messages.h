// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: the messages of the program's windows, and the message loop's
// walk of each message.

#include <windows.h>

inline constexpr wchar_t WindowClass[] = L"ZirkeltonWindow";
inline constexpr wchar_t PanelClass[] = L"ZirkeltonPanel";

// Registers the window class and the panel class.
void RegisterWindowClasses();
// Routes the pointer's messages first; the keyboard moves between the controls as in a dialog.
void Dispatch(MSG& msg);
