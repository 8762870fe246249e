// The keys of a collection, in the order of its walk, or gathered in a container of the caller's choice.
//
//   EXPECT_THAT(keysOf(status->coprocessorEntries()), ElementsAre("Fap0", "Fap1"));
//   EXPECT_EQ(keysOf<std::set<U32>>(info->supportedFeatureEntries()), expected);
#pragma once

#include <type_traits>
#include <vector>

namespace Testing {

template <class Keys = void, class Collection>
auto keysOf(const Collection& collection) {
  using Key = std::remove_cvref_t<decltype((*collection.begin()).key)>;
  std::conditional_t<std::is_void_v<Keys>, std::vector<Key>, Keys> keys;
  for (const auto& entry : collection) keys.insert(keys.end(), entry.key);
  return keys;
}

}  // namespace Testing
