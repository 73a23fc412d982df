// SPDX-License-Identifier: MIT
#pragma once

// For tests of the Qt backend only: switches its fast paths (fast_paths.h) off and on again, so
// that a test can compare what they paint with what the toolkit's plain path paints.
void SetFastPaths(bool on);
