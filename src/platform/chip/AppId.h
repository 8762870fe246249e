// The application, an agent, that owns an entry of a shared table.
#pragma once

#include "platform/kiro/Types.h"

namespace Hardware::Zodo {

// The system that runs the agents gives out the numbers: AppId(11). It prints as a number.
enum AppId : U32 { appIdUnknown = 0 };

}  // namespace Hardware::Zodo
