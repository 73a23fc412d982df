// SPDX-License-Identifier: MIT
// The PE reader finds the first icon's images in a file of its own making, and refuses each way a
// file can send a reader that trusts it outside the file, the section or the tree.
#include <gtest/gtest.h>

#include <functional>

#include "byte_source.h"
#include "pe_builder.h"
#include "pe_resources.h"

namespace {

// Three images whose bytes tell them apart; the reader does not look inside them.
const std::vector<PeBytes> Images = {PeBytes(40, 0x11), PeBytes(57, 0x22), PeBytes(8, 0x33)};

// Wraps the vector's bytes in a MemorySource for the call, so the vector must outlive it; an empty
// optional means the reader refused the file.
std::optional<std::vector<ByteRange>> Read(const PeBytes& file) {
  return FirstIconImages(MemorySource(file.data(), file.size()));
}

// Copies the bytes a found range covers so they can be compared with an entry of Images; it is
// only given ranges the reader returned for this same file.
PeBytes Bytes(const PeBytes& file, const ByteRange& range) {
  return {file.begin() + static_cast<std::ptrdiff_t>(range.Offset),
          file.begin() + static_cast<std::ptrdiff_t>(range.Offset + range.Size)};
}

}  // namespace

TEST(PeResources, FindsEachImageOfTheFirstGroupOnceIn32And64BitFiles) {
  struct Case {
    const char* Name;
    bool Is64;
    // The icon ids the group's list names, in the order the list gives them.
    std::vector<std::uint16_t> Group;
    std::vector<std::size_t> Expected;  // indices into Images, in order of id
  };
  // The last two rows fix the result's order and uniqueness: {3, 1} yields images 0 then 2, by id
  // rather than by list order, and {2, 2} yields image 1 once, so a repeated id adds no second
  // range.
  const Case cases[] = {
      {"64-bit, all three", true, {1, 2, 3}, {0, 1, 2}},
      {"32-bit, all three", false, {1, 2, 3}, {0, 1, 2}},
      {"listed out of order", true, {3, 1}, {0, 2}},
      {"one id listed twice", true, {2, 2}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each row builds a fresh file, so no row sees another's bytes.
    const TestPe pe = MakePe(Images, c.Group, c.Is64);
    const auto found = Read(pe.File);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), c.Expected.size());
    for (std::size_t i = 0; i < c.Expected.size(); ++i) EXPECT_EQ(Bytes(pe.File, (*found)[i]), Images[c.Expected[i]]);
  }
}

// Forms that a reader which trusts the file would follow outside it or round in circles, each
// made from a sound file by one change, and forms that are sound in other ways than ours.
TEST(PeResources, RefusesEveryFormThatLeadsOutsideOrRoundAndAcceptsSoundVariants) {
  using Change = std::function<void(TestPe&)>;
  struct Case {
    const char* Name;
    Change Make;
    bool Accepted;
  };
  // Builds a change that writes value, width bytes wide, at offset bytes past the position held in
  // the member place; for example set(&TestPe::Root, 14, 2, 0xFFFF) writes 0xFFFF over the two
  // bytes 14 past the root directory. The inner lambda captures by value, so each row keeps its
  // own numbers.
  const auto set = [](std::size_t TestPe::*place, std::size_t offset, std::size_t width, std::uint64_t value) {
    return [=](TestPe& pe) { PutLittle(pe.File, pe.*place + offset, width, value); };
  };
  // The resource section's header lies one SectionHeader past the table's start; within a header,
  // offsets 8, 12, 16 and 20 hold the section's size in memory, its address, its size in the file
  // and its place in the file.
  const auto rsrc = [](TestPe& pe) { return pe.SectionTable + TestPe::SectionHeader; };
  // Offsets follow the PE resource layout: a directory is a 16-byte header whose bytes 12 and 14
  // count named and id entries, then 8-byte entries of an id or name and an offset; a data entry
  // holds the address at 0 and the size at 4; the group's data is a 6-byte header with type at 2
  // and count at 4, then 14-byte items whose id lies at 12. So 6 + 12 is the first item's id, and
  // 6 + 14 holds one item of three.
  const Case cases[] = {
      {"unchanged", [](TestPe&) {}, true},
      // The places the platform's reader faulted at.
      {"the root claims 65535 ids", set(&TestPe::Root, 14, 2, 0xFFFF), false},
      {"the root claims 65535 names besides its ids", set(&TestPe::Root, 12, 2, 0xFFFF), false},
      {"the group count is 65535", set(&TestPe::GroupData, 4, 2, 0xFFFF), false},
      {"the group type's directory lies outside the section",
       set(&TestPe::GroupTypeEntry, 4, 4, TestPe::ToDirectory(0x7FFFFFF0)), false},
      {"the group's directory begins inside the section and ends outside it",
       [](TestPe& pe) {
         // The offset is relative to the root: the directory starts 20 bytes before the file's
         // end, room for its 16-byte header but not for the 8-byte entry that follows it.
         PutLittle(pe.File, pe.GroupNameEntry + 4, 4, TestPe::ToDirectory(pe.File.size() - pe.Root - 20));
       },
       false},
      // Round in circles: back to the root, or to itself.
      {"the group's language leads back to the root", set(&TestPe::GroupLanguageEntry, 4, 4, TestPe::ToDirectory(0)),
       false},
      {"the group's name leads to its own type's directory",
       [](TestPe& pe) {
         // GroupNameEntry - 16 is the header of the directory holding this very entry, the one the
         // group type leads to, so following the name comes back to it.
         PutLittle(pe.File, pe.GroupNameEntry + 4, 4, TestPe::ToDirectory(pe.GroupNameEntry - 16 - pe.Root));
       },
       false},
      // Entries of the wrong kind or order.
      {"the group type leads to data, not a directory", set(&TestPe::GroupTypeEntry, 4, 4, 0x40), false},
      {"the root's ids descend",
       [](TestPe& pe) {
         // Swaps the two root ids, icon type 3 and group type 14, so they no longer ascend in the
         // order the entries are stored.
         PutLittle(pe.File, pe.IconTypeEntry, 4, 14);
         PutLittle(pe.File, pe.GroupTypeEntry, 4, 3);
       },
       false},
      {"an id wider than 16 bits", set(&TestPe::GroupTypeEntry, 0, 4, 0x1000E), false},
      {"the root's only group type is named",
       [](TestPe& pe) {
         PutLittle(pe.File, pe.Root + 12, 2, 1);
         PutLittle(pe.File, pe.Root + 14, 2, 1);
         PutLittle(pe.File, pe.IconTypeEntry, 4, 0x80000100);
       },
       false},
      {"the group is named, as some linkers name it",
       [](TestPe& pe) {
         // The group type's directory now declares one named entry and no ids, and the group's
         // entry gets a name; the file is still accepted, so a named group is followed like a
         // numbered one.
         PutLittle(pe.File, pe.GroupNameEntry - 16 + 12, 2, 1);
         PutLittle(pe.File, pe.GroupNameEntry - 16 + 14, 2, 0);
         PutLittle(pe.File, pe.GroupNameEntry, 4, 0x80000100);
       },
       true},
      // The group's list.
      {"the group count is 0", set(&TestPe::GroupData, 4, 2, 0), false},
      {"the group's type is that of a cursor", set(&TestPe::GroupData, 2, 2, 2), false},
      {"the group lists an id that has no icon", set(&TestPe::GroupData, 6 + 12, 2, 9), false},
      {"the group's data is shorter than its list", set(&TestPe::GroupDataEntry, 4, 4, 6 + 14), false},
      {"the group's data is longer than its list", set(&TestPe::GroupData, 4, 2, 2), true},
      // The images' data.
      {"an image lies past the section", [](TestPe& pe) { PutLittle(pe.File, pe.IconDataEntries[1], 4, 0x7FFFFFF0); },
       false},
      {"an image is 2 GiB", [](TestPe& pe) { PutLittle(pe.File, pe.IconDataEntries[1] + 4, 4, 0x7FFFFFF0); }, false},
      {"an image is empty", [](TestPe& pe) { PutLittle(pe.File, pe.IconDataEntries[2] + 4, 4, 0); }, false},
      {"an image lies before the section", [](TestPe& pe) { PutLittle(pe.File, pe.IconDataEntries[0], 4, 0x1000); },
       false},
      // The headers and the sections.
      {"no PE signature", [](TestPe& pe) { pe.File[0x41] = 'N'; }, false},
      {"the PE header's place is past the end", [](TestPe& pe) { PutLittle(pe.File, 0x3C, 4, 0xFFFFFFF0); }, false},
      {"an unknown optional header", set(&TestPe::OptionalHeader, 0, 2, 0x107), false},
      {"two data directories only",
       [](TestPe& pe) {
         // 0x20B marks the 64-bit optional header, in which the count of data directories lies at
         // 108, against 92 in the 32-bit one; with a count of 2 the resource directory, the third,
         // is absent.
         const std::size_t directories = GetLittle(pe.File, pe.OptionalHeader, 2) == 0x20B ? 112 : 96;
         PutLittle(pe.File, pe.OptionalHeader + directories - 4, 4, 2);
       },
       false},
      {"no resources", set(&TestPe::ResourceEntry, 0, 4, 0), false},
      {"the resources' address lies in no section", set(&TestPe::ResourceEntry, 0, 4, 0x9000), false},
      {"the resource section's bytes reach past the end of the file",
       [=](TestPe& pe) { PutLittle(pe.File, rsrc(pe) + 16, 4, pe.File.size()); }, false},
      {"the resource section's bytes begin off a 512-byte boundary",
       [=](TestPe& pe) {
         // Shifts the section's bytes 8 later and points the header at their new place, so the
         // only fault in the file is that place no longer falling on a 512-byte boundary.
         pe.File.insert(pe.File.begin() + TestPe::SectionFileOffset, 8, 0);
         PutLittle(pe.File, rsrc(pe) + 20, 4, TestPe::SectionFileOffset + 8);
       },
       false},
      {"the tree reaches past the section's size in memory",
       [=](TestPe& pe) { PutLittle(pe.File, rsrc(pe) + 8, 4, 0x20); }, false},
      {"the first section overlaps the resource section",
       [](TestPe& pe) { PutLittle(pe.File, pe.SectionTable + 8, 4, 0x1800); }, false},
      {"the sections are out of order", [](TestPe& pe) { PutLittle(pe.File, pe.SectionTable + 12, 4, 0x8000); }, false},
      {"a section count of 97", [](TestPe& pe) { PutLittle(pe.File, 0x46, 2, 97); }, false},
  };
  // Every row runs on a 64-bit and a 32-bit file, each built afresh with ids 1, 2 and 3 before its
  // one change.
  for (const bool is64 : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (is64 ? ", 64-bit" : ", 32-bit"));
      TestPe pe = MakePe(Images, {1, 2, 3}, is64);
      c.Make(pe);
      EXPECT_EQ(Read(pe.File).has_value(), c.Accepted);
    }
  }
}

TEST(PeResources, RefusesEveryTruncationOfASoundFile) {
  const TestPe pe = MakePe(Images, {1, 2, 3});
  ASSERT_TRUE(Read(pe.File).has_value());
  // Every prefix, down to the empty file, must be refused; the full file was accepted just above,
  // so each refusal comes from the missing bytes alone.
  for (std::size_t size = 0; size < pe.File.size(); ++size) {
    const PeBytes cut(pe.File.begin(), pe.File.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(Read(cut).has_value()) << size << " bytes";
  }
}

TEST(PeResources, ReadsAtMostSixteenLanguagesOfAName) {
  for (const std::uint64_t languages : {std::uint64_t{16}, std::uint64_t{17}}) {
    SCOPED_TRACE(languages);
    // The group's languages all lead to the one list; the directory takes the place of the
    // images' bytes, which no check reads.
    TestPe pe = MakePe({PeBytes(16 + 8 * 17, 0)}, {1});
    // The single image's 16 + 8 * 17 = 152 bytes become a directory with room for 17 language
    // entries; Images holds file offsets.
    const std::size_t directory = pe.Images[0];
    // The offset the group's existing language entry holds, leading to the group's data entry;
    // every new language reuses it.
    const std::uint64_t list = GetLittle(pe.File, pe.GroupLanguageEntry + 4, 4);
    // Byte 14 of the header is the count of id entries.
    PutLittle(pe.File, directory + 14, 2, languages);
    for (std::uint64_t i = 0; i < languages; ++i) {
      // Ids 0x400 + i ascend, so nothing but the number of languages can make the reader refuse.
      PutLittle(pe.File, directory + 16 + 8 * i, 4, 0x400 + i);
      PutLittle(pe.File, directory + 16 + 8 * i + 4, 4, list);
    }
    // The group's name entry now leads to the new directory, given relative to the root like every
    // directory offset.
    PutLittle(pe.File, pe.GroupNameEntry + 4, 4, TestPe::ToDirectory(directory - pe.Root));
    // 16 languages are read, 17 refused.
    EXPECT_EQ(Read(pe.File).has_value(), languages <= 16);
  }
}
