// What the registry sweep's makers share: a maker or an arranging step written for the run's scene alone, and
// the object that a maker made, as the class it is.
#pragma once

#include "platform/kiro/Any.h"
#include "platform/kiro/Ptr.h"
#include "support/Sweep.h"

namespace Makers {

using Kiro::Any;
using Kiro::Arguments;
using Testing::Scene;

// A maker or an arranging step of the registry's table, from one that needs only the run's scene.
template <class Fresh>
concept HasScene = requires(Fresh& fresh) {
  fresh.scene();
};

inline auto onScene(Any (*make)(Scene&)) {
  return [make](HasScene auto& fresh) { return make(fresh.scene()); };
}
inline auto onScene(Arguments (*arrange)(Scene&, const Any&)) {
  return [arrange](HasScene auto& fresh, const Any& object) { return arrange(fresh.scene(), object); };
}

template <class Object>
Kiro::Ptr<Object> as(const Any& object) {
  return object.as<Kiro::Ptr<Object>>();
}

}  // namespace Makers
