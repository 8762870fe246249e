#include "platform/schanaccel/SchanCmds.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

U64 SchanCmds::sizeInCmdRing() const {
  const Hold self(*this);
  U64 bytes = 0;
  for (const auto& [key, command] : cmd_) bytes += command->metadata().bytesInRing();
  return bytes;
}

Kiro::Ptr<SchanCmds> schanCmdsFactory() { return Kiro::make<SchanCmds>(); }

KIRO_TYPE(SchanCmds) {
  type.factory(schanCmdsFactory);
  KIRO_REFLECT(cmd, sizeInCmdRing);
}
KIRO_TYPE(SchanCmdBatches) {
  type.constructor();
  KIRO_REFLECT(cmdBatch);
}

}  // namespace SchanAccel
