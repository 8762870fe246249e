// The sizes that the system was built to. An agent sets them before anything is sized by them.
//
//   Kiro::Entity::singleton<SystemLimits>().totalVoqsIs(16384);
#pragma once

#include "platform/kiro/Attributes.h"
#include "platform/kiro/Entity.h"

namespace Hardware::Zodo {

class SystemLimits : public Kiro::Entity {
 public:
  using Entity::Entity;

  KIRO_ATTRIBUTE(U16, totalVoqs, 8192);
  KIRO_ATTRIBUTE(U32, queuesPerGenericCoppPort, 32);
};

// The system ports of one chip.
namespace Constants {

constexpr U32 maxGSysportsPerArad() { return 32; }
constexpr U32 maxGSysportsPerJericho() { return 88; }
constexpr U32 maxGSysportsPerJericho2() { return 112; }

}  // namespace Constants
}  // namespace Hardware::Zodo
