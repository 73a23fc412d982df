// SPDX-License-Identifier: MIT
// The test-only operations on the Win32 backend: the pending input.
#include "toolkit_internals.h"
#include "toolkit_testing.h"

void ProcessPendingEvents() { DispatchPending(); }
