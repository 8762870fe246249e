// The descriptor as the S-channel commands and the register shadow hold it.
//
//   std::shared_ptr<const AsicUtils::BcmAsicBase> descriptor = std::make_shared<EgqDcm0::WithStorage>(chip);
//
// It adds the queries of a table that is spread over several memories; no class here is one.
#pragma once

#include "platform/asicutils/AsicBase.h"

namespace AsicUtils {

class BcmAsicBase : public AsicBase {
 public:
  using AsicBase::AsicBase;

  virtual bool hasMultipleMem() const;
  virtual U32 groupId(U32) const;
  virtual U32 numGroups() const;
  virtual bool groupInfo(U32, U32&, U32&, U8&) const;
  virtual bool memInfo(U32, U32, U32&, U32&, U32&, U32&, U32&) const;
};

}  // namespace AsicUtils
