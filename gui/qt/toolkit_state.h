// SPDX-License-Identifier: MIT
#pragma once

// Inside the Qt backend only: everything the backend keeps for a run, in one object.

#include <QWidget>

#include <unordered_map>

#include "gadget.h"

class PointerRouter;

struct ToolkitState {
  std::unordered_map<const QWidget*, Gadget*> Gadgets;  // by the widget made for each
  bool PointerOverridden = false;                       // a shape other than the default is in force
  bool FastPaths = true;                                // see fast_paths.h
  Gadget* PointerOnField = nullptr;                     // the panel of the field the pointer is over
};

// The backend's state for this run, once the toolkit has started.
ToolkitState& TheToolkitState();
