// SPDX-License-Identifier: MIT
#pragma once

// The main window's gadgets, other than the window and the wheel panel, in the order of their
// creation. Parents are given by number: 1 the window, 2 the wheel panel, else an earlier row.

#include "toolkit.h"

struct LayoutRow {
  int Number;
  GadgetKind Kind;
  int Parent;
  int X, Y, Width, Height;
  int Style;
  const char* Text;
  const char* Tooltip;  // or null
  const char* Name;     // what assistive technology calls a group, or null
};

inline constexpr int WindowNumber = 1;
inline constexpr int WheelPanelNumber = 2;
inline constexpr int WheelGroupNumber = 4;
inline constexpr int HarmonyGroupNumber = 9;
inline constexpr int ModeGroupNumber = 17;

inline constexpr LayoutRow GadgetLayout[] = {
    {3, GadgetKind::Label, 1, 205, 0, 80, 16, StylePlain, "Farbkreis:", nullptr, nullptr},
    {4, GadgetKind::Panel, 1, 210, 16, 100, 48, StylePlain, "", nullptr, "Farbkreis:"},
    {5, GadgetKind::Button, 4, 0, 0, 80, 16, StyleRadioButton, "Munsell", nullptr, nullptr},
    {6, GadgetKind::Button, 4, 0, 16, 80, 16, StyleRadioButton, "Itten", nullptr, nullptr},
    {7, GadgetKind::Button, 4, 0, 32, 80, 16, StyleRadioButton, "Küppers", nullptr, nullptr},
    {8, GadgetKind::Label, 1, 205, 72, 80, 16, StylePlain, "Farbharmonie:", nullptr, nullptr},
    {9, GadgetKind::Panel, 1, 210, 88, 80, 112, StylePlain, "", nullptr, "Farbharmonie:"},
    {10, GadgetKind::Button, 9, 0, 0, 90, 16, StyleRadioButton, "Komplement.", nullptr, nullptr},
    {11, GadgetKind::Button, 9, 0, 16, 80, 16, StyleRadioButton, "3 Farben", nullptr, nullptr},
    {12, GadgetKind::Button, 9, 0, 32, 80, 16, StyleRadioButton, "1-2", nullptr, nullptr},
    {13, GadgetKind::Button, 9, 0, 48, 80, 16, StyleRadioButton, "1-3", nullptr, nullptr},
    {14, GadgetKind::Button, 9, 0, 64, 80, 16, StyleRadioButton, "1-3 nah", nullptr, nullptr},
    {15, GadgetKind::Button, 9, 0, 80, 80, 16, StyleRadioButton, "3-2", nullptr, nullptr},
    {16, GadgetKind::Button, 9, 0, 96, 80, 16, StyleRadioButton, "3-2 nah", nullptr, nullptr},
    {17, GadgetKind::Panel, 2, 80, 84, 45, 32, StylePlain, "", nullptr, "Anzeige der Farbwerte"},
    {18, GadgetKind::Button, 17, 0, 0, 40, 16, StyleRadioButton, "Hue", "Zeigt die Farbwerte als Farbton (Hue) an.",
     nullptr},
    {19, GadgetKind::Button, 17, 0, 16, 45, 16, StyleRadioButton, "Web", "Zeigt die Farbwerte als Hex-Farbcodes an.",
     nullptr},
};

// The wheels' names, as their buttons say them, in the order of the buttons: what assistive
// technology calls the wheel panel while it shows that wheel.
inline constexpr const char* WheelNames[] = {GadgetLayout[2].Text, GadgetLayout[3].Text, GadgetLayout[4].Text};
