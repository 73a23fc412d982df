// SPDX-License-Identifier: MIT
#pragma once

// The main window's gadgets, other than the window and the wheel panel, in the order of their
// creation. Parents are given by number: 1 the window, 2 the wheel panel, else an earlier row.

enum class GadgetType { Label, Panel, Button };

struct LayoutRow {
  int Number;
  GadgetType Type;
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
    {3, GadgetType::Label, 1, 205, 0, 80, 16, 0, "Farbkreis:", nullptr, nullptr},
    {4, GadgetType::Panel, 1, 210, 16, 100, 48, 0, "", nullptr, "Farbkreis:"},
    {5, GadgetType::Button, 4, 0, 0, 80, 16, 3, "Munsell", nullptr, nullptr},
    {6, GadgetType::Button, 4, 0, 16, 80, 16, 3, "Itten", nullptr, nullptr},
    {7, GadgetType::Button, 4, 0, 32, 80, 16, 3, "Küppers", nullptr, nullptr},
    {8, GadgetType::Label, 1, 205, 72, 80, 16, 0, "Farbharmonie:", nullptr, nullptr},
    {9, GadgetType::Panel, 1, 210, 88, 80, 112, 0, "", nullptr, "Farbharmonie:"},
    {10, GadgetType::Button, 9, 0, 0, 90, 16, 3, "Komplement.", nullptr, nullptr},
    {11, GadgetType::Button, 9, 0, 16, 80, 16, 3, "3 Farben", nullptr, nullptr},
    {12, GadgetType::Button, 9, 0, 32, 80, 16, 3, "1-2", nullptr, nullptr},
    {13, GadgetType::Button, 9, 0, 48, 80, 16, 3, "1-3", nullptr, nullptr},
    {14, GadgetType::Button, 9, 0, 64, 80, 16, 3, "1-3 nah", nullptr, nullptr},
    {15, GadgetType::Button, 9, 0, 80, 80, 16, 3, "3-2", nullptr, nullptr},
    {16, GadgetType::Button, 9, 0, 96, 80, 16, 3, "3-2 nah", nullptr, nullptr},
    {17, GadgetType::Panel, 2, 80, 84, 45, 32, 0, "", nullptr, "Anzeige der Farbwerte"},
    {18, GadgetType::Button, 17, 0, 0, 40, 16, 3, "Hue", "Zeigt die Farbwerte als Farbton (Hue) an.", nullptr},
    {19, GadgetType::Button, 17, 0, 16, 45, 16, 3, "Web", "Zeigt die Farbwerte als Hex-Farbcodes an.", nullptr},
};

// The wheels' names, as their buttons say them, in the order of the buttons: what assistive
// technology calls the wheel panel while it shows that wheel.
inline constexpr const char* WheelNames[] = {GadgetLayout[2].Text, GadgetLayout[3].Text, GadgetLayout[4].Text};
