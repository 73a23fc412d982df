#pragma once

#include "resource_store.h"

// Registers the four embedded images under their names, wheels first, then the ring.
void RegisterEmbeddedImages(ResourceStore& store);
