// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <memory>

#include "marker_scene.h"
#include "pixmap.h"

struct Gadget;

// The program's globals, the start-up values the event loop keeps using, and the loop's state,
// in one object, so that a test can start the program afresh.
struct Application : MarkerScene {
  std::unique_ptr<Pixmap> MunsellWheel;
  std::unique_ptr<Pixmap> IttenWheel;
  std::unique_ptr<Pixmap> KueppersWheel;
  std::unique_ptr<Pixmap> SelectorPixmapOwner;  // owns the ring image; SelectorPixmap views it
  std::array<Gadget*, 3> WheelButtons{};
  std::array<Gadget*, 7> HarmonyButtons{};
  std::array<Gadget*, 2> ModeButtons{};
  Gadget* MainWindow = nullptr;

  int DraggedMarker = -1;  // index into Markers of the marker being dragged, or -1
  int BaseAngle = 0;       // the base angle the markers were last placed for

  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The program never ends this way; tests do, and take the window with them.
  ~Application();
};

// Registers the four embedded images, and the finer pictures beside them, with the process's
// store. The very first thing the program does, before the toolkit starts.
void RegisterImages();

// Everything from starting the toolkit to the first placement of the markers.
void StartUp(Application& app);
