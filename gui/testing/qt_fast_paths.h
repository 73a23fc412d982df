// SPDX-License-Identifier: MIT
#pragma once

// For tests of the Qt backend only: switches its fast paths (fast_paths.h) off and on again, so
// that a test can compare what they paint with what the toolkit's plain path paints.
void SetFastPaths(bool on);

// As if assistive technology listened, which it never does on the offscreen platform: the toolkit
// then keeps every text field its own widget (gui/qt/resting_fields.h). Takes effect for the
// fields made or placed afterwards.
void SetListenersForTests(bool on);
