// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: the window's one font, which all its gadgets share, and its
// fitting to the texts that must show whole.

#include <windows.h>

#include <string>

#include "gadget.h"

// The system's message font for a screen of `dpi` dots an inch.
HFONT MessageFont(int dpi);
// The last window's gadgets take `font`, which the backend then owns; the one before goes.
void UseFont(HFONT font);
// Makes the font small enough, never larger, for `text` to show whole in the gadget once it is
// `width` pixels wide, and keeps the text so that the font can be fitted again on another screen.
void FitFontTo(const Gadget* gadget, const std::wstring& text, int width);
// The system's message font for a screen of `dpi` dots an inch, fitted again to every text kept.
void RefitFonts(int dpi);
