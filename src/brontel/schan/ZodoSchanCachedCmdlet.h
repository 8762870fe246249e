// A cmdlet that renders its messages once, in createCacheCmds(), and hands out copies from then on.
// A subclass supplies fillCachedSchanCmdlet() and zodo_dwc_write().
//
// The cache does not follow the status until it is created again; metadata() does.
#pragma once

#include <memory>

#include "brontel/schan/ZodoSchanAccel.h"

namespace Hardware::Zodo {

// Slots that start as zeros, as many as a cmdlet has at most; more throw a RangeException.
class CachedCmdBuf : public Kiro::PtrInterface {
 public:
  explicit CachedCmdBuf(U32 numCmdlets);

  KIRO_READ_ONLY(U32, numCmdlets);
  SchanAccel::SchanCmdletBuf* buf() const { return buf_.get(); }
  KIRO_ATTRIBUTE(bool, initialized);

  void handleInitialized();
  void doCleanup() override;

 private:
  std::unique_ptr<SchanAccel::SchanCmdletBuf[]> buf_;
};

class ZodoSchanCachedCmdlet : public ZodoSchanCmdlet {
 public:
  ZodoSchanCachedCmdlet(const SchanAccel::Fapmask& fapmaskIn, const Status::PtrConst& zodoStatus,
                        CoreInfo cmdCoreInfo);

  // Becomes the coreInfo when the cache is created.
  KIRO_READ_ONLY(CoreInfo, cmdCoreInfo);
  KIRO_READ_ONLY(U32, numCachedCmdlets);
  KIRO_READ_ONLY(Kiro::Ptr<CachedCmdBuf>, cachedCmdBuf);

  // Fills nothing while there is no cache.
  U32 fillCmdletsIntoBuf(const SchanAccel::SchanCmdBuf& buf) override;
  U32 zodo_dwc_write(ChipType chipType) const override;
  U32 fillCmdlet(SchanAccel::SchanCmdletBuf* slot, const SchanAccel::Fapmask& group,
                 const FapRevision& revision, U8 coreId) const override;

  virtual void fillCachedSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const;
  virtual void fillCachedSchanCmdlet_py(const U64& address, ChipType chipType, U8 coreId) const;
  virtual void createCacheCmds();

 private:
  // The cached slots to the front of the buffer.
  U32 copyCache(const SchanAccel::SchanCmdBuf& buf) const;
};

Kiro::Ptr<ZodoSchanCachedCmdlet> zodoSchanCachedCmdletFactory(const SchanAccel::Fapmask& fapmaskIn,
                                                              const Status::PtrConst& zodoStatus,
                                                              CoreInfo cmdCoreInfo);

}  // namespace Hardware::Zodo
