#include "brontel/schan/ZodoSchanCachedCmdlet.h"

#include "brontel/schan/ZodoSchanTrace.h"
#include "platform/kiro/Exception.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using SchanAccel::MAX_CMD_BUFS_FOR_REPLICATION;
using SchanAccel::SchanCmdBuf;
using SchanAccel::SchanCmdletBuf;

constexpr U32 slotSize = sizeof(SchanCmdletBuf);

// The hooks of a cmdlet's steps, dispatched, with fillCachedSchanCmdlet for the message.
struct Rendering {
  const ZodoSchanCachedCmdlet& cmdlet;

  U32 zodo_dwc_write(ChipType chipType) const { return cmdlet.zodo_dwc_write(chipType); }
  U32 zodo_dwc_read(ChipType chipType) const { return cmdlet.zodo_dwc_read(chipType); }
  void fillSchanCmdlet(SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const {
    cmdlet.fillCachedSchanCmdlet(msg, chipType, coreId);
  }
};

}  // namespace

CachedCmdBuf::CachedCmdBuf(U32 numCmdlets) : numCmdlets_(numCmdlets) {
  if (numCmdlets > MAX_CMD_BUFS_FOR_REPLICATION) {
    Kiro::throwRangeException(Kiro::concat("a cached buffer holds at most ", MAX_CMD_BUFS_FOR_REPLICATION,
                                           " cmdlets, not ", numCmdlets));
  }
  handleInitialized();
}

void CachedCmdBuf::handleInitialized() {
  buf_ = std::make_unique<SchanCmdletBuf[]>(numCmdlets_);
  KIRO_TRACE(zodoSchanTraceHandle, 9, "Allocated Buffer ", buf(), " of size ", numCmdlets_ * slotSize,
             " numCmdlets ", numCmdlets_, " size ", slotSize);
}

// Held, for a caller by name: the trace's sink may let go of the buffer.
void CachedCmdBuf::doCleanup() {
  const Hold self(*this);
  if (buf_) KIRO_TRACE(zodoSchanTraceHandle, 9, "Deleting Buffer ", buf());
  buf_.reset();
}

ZodoSchanCachedCmdlet::ZodoSchanCachedCmdlet(const Fapmask& fapmaskIn, const Status::PtrConst& zodoStatus,
                                             CoreInfo cmdCoreInfo)
    : ZodoSchanCmdlet(fapmaskIn, zodoStatus), cmdCoreInfo_(cmdCoreInfo) {}

void ZodoSchanCachedCmdlet::createCacheCmds() {
  const Hold self(*this);
  KIRO_TRACE(zodoSchanTraceHandle, 9, "ZodoSchanCachedCmdlet::", __func__);
  coreInfoIs(cmdCoreInfo_);
  const SchanCmdBuf rendered{};
  const U32 numCmdlets = ZodoSchanCmdlet::fillCmdletsIntoBuf(rendered);
  KIRO_ASSERT(numCmdlets <= MAX_CMD_BUFS_FOR_REPLICATION);

  cachedCmdBuf_ = Kiro::make<CachedCmdBuf>(numCmdlets);
  KIRO_TRACE(zodoSchanTraceHandle, 9, __PRETTY_FUNCTION__, " copying ", numCmdlets * slotSize, " to ",
             cachedCmdBuf_->buf(), " numCmdlets ", numCmdlets, " size ", slotSize);
  std::copy_n(rendered.slots, numCmdlets, cachedCmdBuf_->buf());
  numCachedCmdlets_ = numCmdlets;
}

// Held only where it traces: a quiet fill calls nothing out.
U32 ZodoSchanCachedCmdlet::fillCmdletsIntoBuf(const SchanCmdBuf& buf) {
  if (!zodoSchanTraceHandle.enabled(8)) [[likely]]
    return copyCache(buf);
  const Hold self(*this);
  KIRO_TRACE(zodoSchanTraceHandle, 8, "ZodoSchanCachedCmdlet::", __func__);
  return copyCache(buf);
}

U32 ZodoSchanCachedCmdlet::copyCache(const SchanCmdBuf& buf) const {
  if (cachedCmdBuf_) std::copy_n(cachedCmdBuf_->buf(), numCachedCmdlets_, buf.slots);
  return numCachedCmdlets_;
}

U32 ZodoSchanCachedCmdlet::fillCmdlet(SchanCmdletBuf* slot, const Fapmask& group, const FapRevision& revision,
                                      U8 coreId) const {
  const Hold self(*this);
  return fillSlot(Rendering{*this}, slot, group, revision.chipType(), coreId);
}

U32 ZodoSchanCachedCmdlet::zodo_dwc_write(ChipType) const {
  KIRO_CHECK_FAIL("false", "ZodoSchanCachedCmdlet::zodo_dwc_write should not be called");
}

void ZodoSchanCachedCmdlet::fillCachedSchanCmdlet(SchanCmdletBuf*, ChipType, U8) const {
  KIRO_CHECK_FAIL("false", "ZodoSchanCachedCmdlet::fillCachedSchanCmdlet should not be called");
}

void ZodoSchanCachedCmdlet::fillCachedSchanCmdlet_py(const U64& address, ChipType chipType, U8 coreId) const {
  const Hold self(*this);
  fillCachedSchanCmdlet(SchanAccel::bufferAt<SchanCmdletBuf>(address), chipType, coreId);
}

Kiro::Ptr<ZodoSchanCachedCmdlet> zodoSchanCachedCmdletFactory(const Fapmask& fapmaskIn,
                                                              const Status::PtrConst& zodoStatus,
                                                              CoreInfo cmdCoreInfo) {
  return Kiro::make<ZodoSchanCachedCmdlet>(fapmaskIn, zodoStatus, cmdCoreInfo);
}

KIRO_TYPE(CachedCmdBuf) {
  type.constructor<U32>();
  KIRO_REFLECT(numCmdlets, buf, initialized, handleInitialized, doCleanup);
}
KIRO_TYPE(ZodoSchanCachedCmdlet) {
  type.factory(zodoSchanCachedCmdletFactory);
  KIRO_REFLECT(cmdCoreInfo, numCachedCmdlets, cachedCmdBuf, fillCachedSchanCmdlet, fillCachedSchanCmdlet_py,
               createCacheCmds);
}

}  // namespace Hardware::Zodo
