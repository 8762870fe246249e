/*
 * Registers the chip sensor's config and status, both constructed without arguments, and the
 * enumeration of reading sources.
 */
#include "platform/environment/ChipTempSensor.h"

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

KIRO_TYPE(SmMode) {}
KIRO_TYPE(Cell::ChipTempSensorConfig) {
  type.constructor();
  KIRO_REFLECT(localId, envTempConfig, minValidTemp, maxValidTemp);
}
KIRO_TYPE(Cell::ChipTempSensorStatus) {
  type.constructor();
  KIRO_REFLECT(envTempStatus, outlier, outlierCount);
}

}  // namespace Hardware::Zodo
