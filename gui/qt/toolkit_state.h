// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: everything the backend keeps for a run, in one object.

#include <QWidget>

#include "event_queue.h"
#include "finer_pictures.h"
#include "gadget.h"
#include "gadget_registry.h"

class PointerRouter;

struct ToolkitState {
  GadgetRegistry<const QWidget*, Gadget> Gadgets;
  EventQueue Events;
  FinerPictures Finer;
  Gadget* LastWindow = nullptr;     // the window created last that still exists
  PointerRouter* Router = nullptr;  // the last window's, which owns it
  bool PointerOverridden = false;   // a shape other than the default is in force
  bool FastPaths = true;            // see fast_paths.h
};

// The backend's state for this run, once the toolkit has started.
ToolkitState& TheToolkitState();
