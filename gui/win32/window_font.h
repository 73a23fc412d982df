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
// Makes the font small enough, never larger, for `text` to show whole in a gadget of `kind` once
// it is `width` pixels wide, on a screen of `dpi` dots an inch.
void FitFontTo(GadgetKind kind, int width, const std::wstring& text, int dpi);
// The system's message font for a screen of `dpi` dots an inch, fitted again to every text the
// window's font was fitted to (FittedTexts in backend.h).
void RefitFonts(int dpi);
