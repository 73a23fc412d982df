// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string_view>

struct Pixmap;

// The toolkit layer: windows and gadgets, images in panels, pointer shapes and the event queue.
// Nothing here names the toolkit underneath, so the rest of the program never sees it.
//
// The words the layer and its backends use:
//   gadget            a window, panel, label, radio button or text field the program made
//   gadget tree       every gadget with what the operations below set on it, kept once for all
//                     backends (gadget.h); the hit test, the routing and the pictures read it
//   backend           the part that maps the tree onto one platform's native objects (backend.h):
//                     Qt widgets on Linux, Win32 windows on Windows, the page's elements in a browser
//   native gadget     a gadget's native object on its backend: a widget, a window
//   pixel             the program's unit: the window is 300 by 200 pixels on every screen
//   device pixel      the screen's own; a screen's ratio is device pixels per pixel (1, 1.5, 2)
//   image             a Pixmap the program reads its colours from, at one pixel a pixel
//   finer picture     the same picture as an image at twice its size (the "@2x" files), shown
//                     instead of it on screens with more device pixels than pixels
//   display copy      an image's pixels premultiplied by alpha, as compositing lays them over
//   composed picture  what a panel shows, opaque, in the device pixels of its screen: what lies
//                     beneath it with its image laid over, source-over in whole numbers; kept
//                     until what it was made from changes (panel_picture.h)
//   reporting panel   a panel that reports the mouse (style 2): the wheel and the rings
//   light gadget      one with no native object, drawn by the surface of the panel it lies in:
//                     a reporting panel straight inside another panel (a ring), which holds no
//                     gadgets of its own
//   capture           the reporting panel that gets all pointer input from a press to its release

// A window, panel, label, radio button or text field. Every gadget lives until its window is
// destroyed; the program keeps plain pointers to them.
struct Gadget;

// Event ids.
inline constexpr int MouseDown = 1025;
inline constexpr int MouseUp = 1026;
inline constexpr int MouseMove = 1027;
inline constexpr int MouseEnter = 1029;
inline constexpr int MouseLeave = 1030;
inline constexpr int GadgetAction = 8193;
inline constexpr int WindowClose = 16387;

// Mouse buttons, as the data of MouseDown and MouseUp.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 3;

// Pointer shapes.
inline constexpr int DefaultPointer = 0;
inline constexpr int CrosshairPointer = 4;
inline constexpr int HandPointer = 12;

struct Event {
  int Id = 0;
  Gadget* Source = nullptr;
  int Data = 0;
  int X = 0;
  int Y = 0;
};

// Events are handed to the handler one at a time, in the order in which they happened, each
// handled to its end before the next is produced; so every pointer event is routed with the
// effects of the earlier ones in place. Without a handler, events wait in the queue.
using EventHandler = std::function<void(const Event&)>;

// Starts the toolkit once per process. The program hands it no arguments.
void StartToolkit();

void SetEventHandler(EventHandler handler);
// Blocks until the toolkit has work, and does it: every event it produces meanwhile is handed to
// the handler.
void WaitEvent();

// The kinds of gadget.
enum class GadgetKind { Window, Panel, Label, Button, TextField };

// Styles, as the functions below take them. A window: a title bar with the window menu and the
// close box only (1), its geometry that of the client area (32). A panel: plain and see-through,
// or reporting the mouse. A button: a radio button, one exclusive group per parent. Labels and
// text fields are plain.
inline constexpr int StylePlain = 0;
inline constexpr int StyleFixedWindow = 1 | 32;
inline constexpr int StyleReportsMouse = 2;
inline constexpr int StyleRadioButton = 3;
Gadget* CreateMainWindow(std::string_view title, int x, int y, int width, int height, Gadget* parent, int style);
Gadget* CreatePanel(int x, int y, int width, int height, Gadget* parent, int style, std::string_view text);
Gadget* CreateLabel(std::string_view text, int x, int y, int width, int height, Gadget* parent, int style);
Gadget* CreateButton(std::string_view text, int x, int y, int width, int height, Gadget* parent, int style);
Gadget* CreateTextField(int x, int y, int width, int height, Gadget* parent, int style);
// The window created last that still exists: the one that became active when it was shown.
Gadget* ActiveWindow();
// Destroys a window with all its gadgets. The program itself never does; tests start afresh.
void DestroyMainWindow(Gadget* window);

// Selecting from the program reports no action.
void SelectButton(Gadget* button, int state);
void SetTooltip(Gadget* gadget, std::string_view text);
// The window's font, which all its gadgets share, becomes small enough, never larger, for `text`
// to show whole in the gadget once it is `width` pixels wide. Labels and buttons fit their own
// texts so when they are created.
void FitText(Gadget* gadget, std::string_view text, int width);
// Flags 0: tile mode. A null image removes the panel's image. The panel and its gadgets are
// redrawn at once.
void SetPanelImage(Gadget* panel, const Pixmap* image, int flags);
// Makes a finer picture when a panel first needs it: the program's own reading of its resources.
// Null when the picture cannot be had.
using PictureLoader = std::function<std::unique_ptr<Pixmap>()>;
// A finer picture of an image for screens with more device pixels than pixels: the same picture
// at `scale` times the image's size, made by `load` when a panel first shows the image on such a
// screen. Panels show it there instead of the image, one device pixel to one, scaled smoothly
// where the screen's ratio is not the scale. Reading the image's pixels is not affected, and at
// one device pixel to a pixel panels show the image itself.
void SetFinerPicture(const Pixmap* image, PictureLoader load, int scale);
// The window's icon; a null icon gives the system's default.
void SetWindowIcon(Gadget* window, const Pixmap* icon);

void ShowGadget(Gadget* gadget);
void HideGadget(Gadget* gadget);
void EnableGadget(Gadget* gadget);
void DisableGadget(Gadget* gadget);
void SetGadgetShape(Gadget* gadget, int x, int y, int width, int height);
// Repaints the gadget with its children before returning. A light gadget's surface paints it from
// the tree, so nothing later can find it stale: its new picture may reach the screen with the rest
// of what the handled event changed, in one paint, when the handler is done with the event.
void RepaintGadget(Gadget* gadget);
// Raises no event.
void SetGadgetText(Gadget* gadget, std::string_view text);

// What assistive technology (a screen reader) tells of a gadget besides its text: its name and a
// description. Raises no event; an unchanged description is not set again.
void SetAccessibleName(Gadget* gadget, std::string_view name);
void SetAccessibleDescription(Gadget* gadget, std::string_view description);

// Applies at once, over every gadget, until the next call; 0 gives each gadget its own again.
void SetPointer(int shape);
