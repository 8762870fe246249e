/*
 * Sets the agent's fields in the caller's trap entry: the same destination and overwrite bit for
 * every index and chip set.
 */
#include "schan/AgentTraps.h"

#include "brontel/regmodel/FwdActProfileTable.h"

namespace Hardware::Zodo {

void AgentTraps::setTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length, const TableIndex&,
                               const SchanAccel::Fapmask&) const {
  // `length` counts bytes, not words.
  FwdActProfileTable trap(chipType, entry, U16(length), false, 0);
  trap.destinationValueIs(queue);
  trap.destinationOverwriteIs(1);
}

}  // namespace Hardware::Zodo
