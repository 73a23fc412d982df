// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A named, read-only blob that lives as long as the program; the store neither copies nor frees it.
struct ResourceData {
  const unsigned char* Data = nullptr;
  std::int32_t Size = 0;
};

// The store of embedded resources. Names are compared exactly; the first registration of a name
// stays in force. Tests make stores of their own; the program uses ProcessResources().
class ResourceStore {
 public:
  // 1 when the entry was added, 0 when the name is present (the store is then unchanged).
  int RegisterResource(std::string_view name, const void* data, std::int32_t size);
  // The entry's bytes, or a null pointer and size 0 when no entry has that name.
  ResourceData LookupResource(std::string_view name) const;

 private:
  struct Entry {
    std::string Name;
    ResourceData Bytes;
  };
  const Entry* Find(std::string_view name) const;

  std::vector<Entry> Entries;
};

ResourceStore& ProcessResources();
