// A temperature.
#pragma once

#include "platform/kiro/Value.h"

namespace Units {

class Celsius : public Kiro::Value<Celsius> {
 public:
  KIRO_VALUE(Celsius, (double, value));

  // Stands where there is no reading; it is below every real one.
  static Celsius unknown() { return Celsius(-std::numeric_limits<double>::infinity()); }
};

}  // namespace Units
