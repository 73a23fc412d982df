// SPDX-License-Identifier: MIT
#pragma once

#include "resource_store.h"

// Registers the four embedded images under their names, wheels first, then the ring.
void RegisterEmbeddedImages(ResourceStore& store);

// Registers the finer pictures of the wheels and the ring, at twice their size, for screens with
// more device pixels than pixels, under their names with "@2x" before the extension
// ("_bin/Munsell@2x.png"). They are for showing only: the markers read the four images above.
void RegisterFinerPictures(ResourceStore& store);
