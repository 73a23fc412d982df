// SPDX-License-Identifier: MIT
#pragma once

// Inside the Win32 backend only: what the backend shares with its test-only part
// (gui/testing/win32_testing.cpp).

// Every message waiting now, each routed and walked as the message loop does; none is waited for.
void DispatchPending();
