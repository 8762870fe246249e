// The agent's part of the trap table: the fields of the traps that it owns. It has a source of its own, so
// that how the compiler lays out the hook, which both sides of a comparison call, does not move with the
// code around it.
#pragma once

#include "brontel/schan/tables/ZodoTrapIdHwTable.h"

namespace Hardware::Zodo {

class AgentTraps : public TrapIdHwTable {
 public:
  static constexpr U32 queue = 0x1234;

  explicit AgentTraps(const Status::PtrConst& status) : TrapIdHwTable("traps", AppId(14), status) {}

  void setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length, const TableIndex&,
                     const SchanAccel::Fapmask&) const override;
};

}  // namespace Hardware::Zodo
