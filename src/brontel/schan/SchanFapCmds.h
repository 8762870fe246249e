// The commands that address one chip: read or write what a descriptor stands for, or write raw bytes.
//
//   batch->cmdEnq(Kiro::make<SchanFapWriteCmd>(fapId, revision, SchanInfo{core, entry, 0}, descriptor));
//
// A write takes the descriptor's value when the ring fills it; a raw write copies its bytes when it is
// made. A command may be filled more than once.
#pragma once

#include <memory>

#include "platform/asicutils/BcmAsicBase.h"
#include "platform/chip/FapRevision.h"
#include "platform/chip/Ids.h"
#include "platform/kiro/Recycled.h"
#include "platform/schanaccel/SchanCmd.h"

namespace Hardware::Zodo {

// Which instance of a register or memory, which entry of it, and which element of an array of them.
class SchanInfo : public Kiro::Value<SchanInfo> {
 public:
  KIRO_VALUE(SchanInfo, (U32, identifier), (U32, tableEntry), (U32, arrayIndex));
};

class SchanFapCmd : public SchanAccel::SchanCmd {
 public:
  SchanFapCmd(FapId fapId, const FapRevision& fapRev, const SchanInfo& schanInfo);

  KIRO_READ_ONLY(FapId, fapId);
  KIRO_READ_ONLY(FapRevision, fapRev);
  KIRO_READ_ONLY(SchanInfo, schanInfo);

  SchanAccel::Fapmask fapmask() const override;
  void handleInitialized();
};

class SchanFapReadCmd : public SchanFapCmd {
 public:
  SchanFapReadCmd(FapId fapId, const FapRevision& fapRev, const SchanInfo& schanInfo,
                  std::shared_ptr<AsicUtils::BcmAsicBase> asicUtilsObj);

  KIRO_READ_ONLY(std::shared_ptr<AsicUtils::BcmAsicBase>, asicUtilsObj);
  // Whether the descriptor holds a good response to the latest request.
  KIRO_ATTRIBUTE(bool, success);

  U32 dwc_write() const override;
  U32 dwc_read() const override;
  void fillCmdIntoBuf(U8* buf) override;
  void readRespFromBuf(U8* buf) override;
};

// A batch of register writes makes one for each write.
class SchanFapWriteCmd final : public SchanFapCmd, public Kiro::Recycled {
 public:
  SchanFapWriteCmd(FapId fapId, const FapRevision& fapRev, const SchanInfo& schanInfo,
                   std::shared_ptr<const AsicUtils::BcmAsicBase> asicUtilsObj);

  KIRO_READ_ONLY(std::shared_ptr<const AsicUtils::BcmAsicBase>, asicUtilsObj);

  U32 dwc_write() const override;
  void fillCmdIntoBuf(U8* buf) override;
  // As every command's, with its own sizes asked directly: a batch asks it of each write that it takes.
  SchanAccel::SchanCmdMetadata metadata() const override;
};

class SchanFapRawWriteCmd : public SchanAccel::SchanCmd {
 public:
  SchanFapRawWriteCmd(FapId fapId, const FapRevision& fapRev, U32 widthInBytes, bool isTable, U8 accType,
                      U8 dstBlk, U32 addr, const U8* inputBuf);

  KIRO_READ_ONLY(FapId, fapId);
  KIRO_READ_ONLY(FapRevision, fapRev);
  KIRO_READ_ONLY(U32, widthInBytes);
  KIRO_READ_ONLY(bool, isTable);
  KIRO_READ_ONLY(U8, accType);
  KIRO_READ_ONLY(U8, dstBlk);
  KIRO_READ_ONLY(U32, addr);
  const U8* buf() const { return buf_.get(); }

  U32 dwc_write() const override;
  SchanAccel::Fapmask fapmask() const override;
  void fillCmdIntoBuf(U8* buf) override;
  void handleInitialized(const U8* inputBuf);
  void doCleanup() override { buf_.reset(); }

 private:
  std::unique_ptr<U8[]> buf_;
};

}  // namespace Hardware::Zodo
