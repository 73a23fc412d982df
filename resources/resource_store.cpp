// SPDX-License-Identifier: MIT
#include "resource_store.h"

#include <algorithm>

// RegisterResource refuses a name that is already present, so at most one entry matches and the
// search order never changes the result.
const ResourceStore::Entry* ResourceStore::Find(std::string_view name) const {
  // From the most recently registered entry backwards.
  const auto found =
      std::find_if(Entries.rbegin(), Entries.rend(), [name](const Entry& entry) { return entry.Name == name; });
  return found == Entries.rend() ? nullptr : &*found;
}

int ResourceStore::RegisterResource(std::string_view name, const void* data, std::int32_t size) {
  if (Find(name) != nullptr) return 0;
  Entries.push_back({std::string(name), {static_cast<const unsigned char*>(data), size}});
  return 1;
}

ResourceData ResourceStore::LookupResource(std::string_view name) const {
  const Entry* entry = Find(name);
  return entry != nullptr ? entry->Bytes : ResourceData{};
}

ResourceStore& ProcessResources() {
  // Built on the first call, so a registration made while another file's statics are being
  // initialised still finds the store constructed.
  static ResourceStore store;
  return store;
}
