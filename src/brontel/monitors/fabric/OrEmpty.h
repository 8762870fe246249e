// An object that is not there reads as an empty one.
//
//   orEmpty(cellStatus()).fapStatus(name)
#pragma once

#include "platform/kiro/Entity.h"

namespace Brontel::Fabric {

// The reference does not keep the object alive. A walk over one of its collections needs no such help.
template <class T>
const T& orEmpty(const Kiro::Ptr<T>& object) {
  if (object) return *object;
  static const T* const empty = [] {
    if constexpr (std::is_base_of_v<Kiro::Entity, T>) {
      return new T(Kiro::Name());
    } else {
      return new T();
    }
  }();
  return *empty;
}

}  // namespace Brontel::Fabric
