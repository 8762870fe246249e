// Makes a descriptor, with storage of its own, from the name of its class.
//
//   std::shared_ptr<AsicUtils::AsicBase> counter = Hardware::stringObj("MibR64", chipTypeJericho);
#pragma once

#include <memory>

#include "platform/asicutils/AsicBase.h"
#include "platform/chip/ChipType.h"

namespace Hardware {

// Empty, with a message on standard error, if no class has that name. The chip type is not checked here.
std::shared_ptr<AsicUtils::AsicBase> stringObj(Kiro::String name, ChipType chipType);

}  // namespace Hardware
