#include "platform/schanaccel/SchanAccelCmdRing.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

void SchanAccelCmdRing::run(SchanCmd& cmd) {
  const Hold self(*this);
  const Hold command(cmd);
  const SchanCmdBuf buf{};
  const U32 filled = cmd.fillCmdletsIntoBuf(buf);
  KIRO_ASSERT(filled <= MAX_CMD_BUFS_FOR_REPLICATION);

  for (const SchanCmdletBuf& slot : std::span(buf.slots, filled)) {
    const SchanHeader request = slot.message.header.decode();
    for (FapmaskIter fapId(slot.fapmask.get()); fapId; ++fapId) {
      SchanResponse response{};
      if (const Kiro::Ptr<SchanTarget> target = chip(fapId.key())) {
        target->receive(slot, response);
      } else {
        response.header.set(SchanHeader{.opcode = readAckOpcode(request.isTable()), .error = true}.encode());
      }
      if (request.isRead()) cmd.readRespFromBuf(reinterpret_cast<U8*>(&response));
    }
  }
}

Kiro::Ptr<SchanAccelCmdRing> schanAccelCmdRingFactory() { return Kiro::make<SchanAccelCmdRing>(); }

KIRO_TYPE(SchanTarget) {}
KIRO_TYPE(SchanAccelCmdRing) {
  type.factory(schanAccelCmdRingFactory);
  KIRO_REFLECT(chip);
}

}  // namespace SchanAccel
