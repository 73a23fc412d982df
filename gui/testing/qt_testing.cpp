// SPDX-License-Identifier: MIT
// The test-only operations on the Qt backend: the pending input, the fast paths' switch and
// listening assistive technology.
#include <QCoreApplication>

#include "qt_fast_paths.h"
#include "toolkit_state.h"
#include "toolkit_testing.h"

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SetFastPaths(bool on) { TheToolkitState().FastPaths = on; }
