#include "platform/schanaccel/SchanCmd.h"

#include "platform/kiro/Reflect.h"
#include "platform/schanaccel/HwTableBase.h"

namespace SchanAccel {

U32 SchanCmdBase::fillCmdletsIntoBuf(const SchanCmdBuf& buf) {
  const Hold self(*this);
  SchanCmdletBuf& slot = buf[0];
  slot.fapmask.set(fapmask());
  slot.hver.set(hver());
  slot.dwcWrite.set(dwc_write());
  slot.dwcRead.set(dwc_read());
  fillCmdIntoBuf(reinterpret_cast<U8*>(&slot.message));
  return 1;
}

void SchanCmdBase::fillCmdIntoBuf(U8* buf) { std::memset(buf, 0, sizeof(schan_xmsg_t)); }

void SchanCmdBase::fillCmdIntoBuf_py(const U64& address) { fillCmdIntoBuf(bufferAt<U8>(address)); }

void SchanCmdBase::readRespFromBuf_py(const U64& address) {
  readRespFromBuf(address ? bufferAt<U8>(address) : nullptr);
}

SchanCmdMetadata SchanCmdBase::metadata() const {
  const Hold self(*this);
  return oneMessage(dwc_read(), dwc_write());
}

SchanCmd::SchanCmd() = default;
SchanCmd::~SchanCmd() = default;

void SchanCmd::tableIs(const Kiro::Ptr<const HwTableBase>& table) { assign(tableAttr, table_, table); }

KIRO_TYPE(SchanCmdMetadata) {}
KIRO_TYPE(SchanCmdBase) {
  KIRO_REFLECT(hver, dwc_write, dwc_read, fapmask, fillCmdletsIntoBuf, fillCmdIntoBuf, fillCmdIntoBuf_py,
               readRespFromBuf, readRespFromBuf_py, metadata);
}
KIRO_TYPE(SchanCmd) {
  type.constructor();
  KIRO_REFLECT(table);
}

}  // namespace SchanAccel
