// SPDX-License-Identifier: MIT
#pragma once

// Where memory for one of the program's own pictures or objects cannot be had, the program stops
// with one line on standard error and exit status 1, as it does without a display to open its
// window on: a picture whose pixels could not be allocated must never be written through.

// Says so and ends the process at once: no destructor or exit handler runs on a half-made state.
[[noreturn]] void StopForLackOfMemory();

// Makes a failed `new` anywhere in the program stop the same way, instead of throwing through the
// decoder's C frames or ending in an abort. Called first thing in the program's entry.
void StopWhenNewFails();
