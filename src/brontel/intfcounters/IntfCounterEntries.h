// The entries of an interface counter description: a register or memory row, and the counters in it.
//
//   const U16 bits = entry->desc()->fieldWidth(entry->regInfo(counterEnum)->fieldEnum());
//
// An entry's desc() has no buffer, and belongs to the description. It is null where the revision has no
// such register, and after the description's clean-up.
#pragma once

#include "platform/asicutils/BcmAsicBase.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

class FapIntfCounterRegInfo;

// One counter, and the id of the field that holds it.
class IntfCounterRegInfo : public Kiro::PtrInterface {
 public:
  IntfCounterRegInfo(Kiro::String name, U32 counterEnum, U32 fieldEnum)
      : name_(std::move(name)), counterEnum_(counterEnum), fieldEnum_(fieldEnum) {}

  KIRO_READ_ONLY(Kiro::String, name);
  KIRO_READ_ONLY(U32, counterEnum);
  KIRO_READ_ONLY(U32, fieldEnum);
};

// A MAC counter register, or a row of the MAC counter memory.
class IntfCounterDescInfo : public Kiro::PtrInterface {
 public:
  IntfCounterDescInfo(Kiro::String name, U32 descEnum, AsicUtils::BcmAsicBase* desc)
      : name_(std::move(name)), descEnum_(descEnum), desc_(desc) {}

  KIRO_READ_ONLY(Kiro::String, name);
  KIRO_READ_ONLY(U32, descEnum);
  KIRO_READ_ONLY(AsicUtils::BcmAsicBase*, desc);
  KIRO_ATTRIBUTE(U32, row);
  KIRO_INSTANCES(U32, IntfCounterRegInfo, regInfo, counterEnum, name, counterEnum, fieldEnum);

 private:
  friend class FapIntfCounterRegInfo;
};

// A drop counter register. Its id is its variant.
class NifCounterRegInfo : public Kiro::PtrInterface {
 public:
  NifCounterRegInfo(Kiro::String name, U8 id, AsicUtils::BcmAsicBase* desc)
      : name_(std::move(name)), id_(id), desc_(desc) {}

  KIRO_READ_ONLY(Kiro::String, name);
  KIRO_READ_ONLY(U8, id);
  KIRO_READ_ONLY(AsicUtils::BcmAsicBase*, desc);
  KIRO_QUEUE(U32, fieldEnum);

 private:
  friend class FapIntfCounterRegInfo;
};

// The registers that hold one kind of drop counter; an interface is served by one of them.
class NifCounterGroupInfo : public Kiro::PtrInterface {
 public:
  NifCounterGroupInfo(U32 descEnum, U32 counterEnum) : descEnum_(descEnum), counterEnum_(counterEnum) {}

  KIRO_READ_ONLY(U32, descEnum);
  KIRO_READ_ONLY(U32, counterEnum);
  KIRO_INSTANCES(U8, NifCounterRegInfo, nifRegInfo, id, name, id, desc);
};

class EgqCounterMemInfo : public Kiro::PtrInterface {
 public:
  EgqCounterMemInfo(Kiro::String name, U32 descEnum, U32 counterEnum, AsicUtils::BcmAsicBase* desc, U32 row)
      : name_(std::move(name)), descEnum_(descEnum), counterEnum_(counterEnum), desc_(desc), row_(row) {}

  KIRO_READ_ONLY(Kiro::String, name);
  KIRO_READ_ONLY(U32, descEnum);
  KIRO_READ_ONLY(U32, counterEnum);
  KIRO_READ_ONLY(AsicUtils::BcmAsicBase*, desc);
  KIRO_READ_ONLY(U32, row);
  KIRO_QUEUE(U32, fieldEnum);

 private:
  friend class FapIntfCounterRegInfo;
};

Kiro::Ptr<IntfCounterRegInfo> intfCounterRegInfoFactory(Kiro::String name, U32 counterEnum, U32 fieldEnum);
Kiro::Ptr<IntfCounterDescInfo> intfCounterDescInfoFactory(Kiro::String name, U32 descEnum,
                                                          AsicUtils::BcmAsicBase* desc);
Kiro::Ptr<NifCounterRegInfo> nifCounterRegInfoFactory(Kiro::String name, U8 id, AsicUtils::BcmAsicBase* desc);
Kiro::Ptr<NifCounterGroupInfo> nifCounterGroupInfoFactory(U32 descEnum, U32 counterEnum);
Kiro::Ptr<EgqCounterMemInfo> egqCounterMemInfoFactory(Kiro::String name, U32 descEnum, U32 counterEnum,
                                                      AsicUtils::BcmAsicBase* desc, U32 row);

}  // namespace Hardware::Zodo
