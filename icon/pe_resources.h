// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

#include "byte_source.h"

// A PE file (an .exe or a .dll, 32- or 64-bit) keeps its icons as resources: an icon is a group
// (type RT_GROUP_ICON, 14) whose data list its images by 16-bit ids, and each image is a resource
// of its own (type RT_ICON, 3) of that id. The resources form a tree of three levels in the
// resource section: the types, the names or ids of each type, the languages of each name. A
// language's entry leads to the data, given by its address in the loaded image and its size.
//
// Where the images of the file's first icon (the first group, index 0) lie in the file, in every
// language of the group and of each image, each id once; or nothing, unless all of this holds:
//
//  - the headers: "MZ", the PE signature, a 32- or 64-bit optional header with an entry for the
//    resources, 1 to 96 sections in ascending order of address, none overlapping another by its
//    size in memory or in the file, the headers inside the file;
//  - the resource section, the one that holds the resources' address: its bytes inside the file,
//    starting at a multiple of 512, since the system's loader reads a section from there whatever
//    its header says. What lies inside the section ends with its bytes in the file or its size in
//    memory, whichever comes first;
//  - every directory lies inside the section with all its entries; the named entries come first
//    and the ids follow, each of 16 bits and ascending, so that a search by id finds the same
//    entry whichever way it searches; the entries of the first two levels lead to directories,
//    those of the third to data. Three levels and no more: an entry that leads back up is read as
//    one of the level it stands on, so no walk goes round;
//  - each language of the first group holds 1 to MaxIconImages images, its list inside its data;
//    each id has an RT_ICON entry, each language of which has data of 1 byte to
//    MaxIconImageBytes inside the section. At most 16 languages a name are read.
//
// However the file is made, at most a few MiB of it are read.
std::optional<std::vector<ByteRange>> FirstIconImages(const ByteSource& file);
