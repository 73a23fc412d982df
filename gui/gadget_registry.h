// SPDX-License-Identifier: MIT
#pragma once

// The gadgets of a backend, one for each native widget it made, owned here: found by the widget
// they stand for, and forgotten when it goes. The program holds plain pointers to them.

#include <memory>
#include <unordered_map>

template <typename Native, typename Record>
class GadgetRegistry {
 public:
  Record* Add(Native native, std::unique_ptr<Record> gadget) {
    auto& slot = Gadgets[native];
    slot = std::move(gadget);
    return slot.get();
  }
  Record* Find(Native native) const {
    const auto found = Gadgets.find(native);
    return found != Gadgets.end() ? found->second.get() : nullptr;
  }
  void Forget(Native native) { Gadgets.erase(native); }

 private:
  std::unordered_map<Native, std::unique_ptr<Record>> Gadgets;
};
