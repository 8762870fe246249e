// What an agent asks before it builds a command for a system core or a chip.
//
//   auto cmdlet = Kiro::make<MyCmdlet>(helper->fapmask(core), status);
//   cmdlet->coreInfoIs(helper->coreInfo(core));
#pragma once

#include "platform/chip/ChipSelection.h"
#include "platform/chip/Status.h"

namespace Hardware::Zodo {

class ZodoSchanCmdHelper : public Kiro::PtrInterface {
 public:
  explicit ZodoSchanCmdHelper(const Status::PtrConst& zodoStatus);

  KIRO_READ_ONLY(Status::PtrConst, zodoStatus);

  // Of the chip that holds the core. An unknown core throws the range exception.
  SchanAccel::Fapmask fapmask(SystemCoreId core) const;
  // Only for core 0 or 1 of a chip.
  CoreInfo coreInfo(SystemCoreId core) const;
  // 0 for an unknown chip.
  ChipType chipType(FapId fapId) const;
};

Kiro::Ptr<ZodoSchanCmdHelper> zodoSchanCmdHelperFactory(const Status::PtrConst& zodoStatus);

}  // namespace Hardware::Zodo
