#include "platform/schanaccel/HwTableBase.h"

#include "platform/kiro/Reflect.h"

namespace SchanAccel {

void HwTableBase::allocateBuf() {
  const Hold self(*this);
  bufChunk_ = Lumbric::lumbricChunkFactory(size());
}

Kiro::Ptr<SchanCmds> HwTableBase::download(Kiro::String, const Fapmask&) const { return schanCmdsFactory(); }

Kiro::Ptr<SchanCmdBatches> HwTableBase::readCmdsForAudit(FapId, Kiro::String) { return nullptr; }

Kiro::Ptr<SchanCmds> HwTableBase::doAudit(FapId, Kiro::String, const Kiro::Ptr<SchanCmdBatches>&) {
  return nullptr;
}

KIRO_TYPE(HwTableBase) {
  type.constructor<Kiro::String>();
  KIRO_REFLECT(name, allocateBuf, buf, size, processWriteCmd, doSanityCheck, download, readCmdsForAudit,
               doAudit);
}

}  // namespace SchanAccel
