/*
 * Turns the address-to-name tables round, so that a block's address can be found by revision and
 * name. FapRevBlockNameToAddr makes one BlockNameToAddr for each key of the global table, and each
 * of these fills itself from that table as it is constructed. The table must therefore be filled
 * before either type is created.
 */
#include "brontel/constants/BlockData.h"

#include "platform/kiro/Assert.h"
#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {

BlockNameToAddr::BlockNameToAddr(const FapRevision& fapRevisionMajorOnly)
    : fapRevisionMajorOnly_(fapRevisionMajorOnly) {
  handleInitialized();
}

void BlockNameToAddr::handleInitialized() {
  // The stepping is dropped for the lookup, because the table's keys have none.
  const auto fapBlockAddrToNameIter = fapRevBlockAddrToName.find(fapRevisionMajorOnly_.fapRevMajorOnly());
  KIRO_ASSERT(fapBlockAddrToNameIter != fapRevBlockAddrToName.end());
  for (const auto& [blockAddr, blockName] : fapBlockAddrToNameIter->second) {
    // If two addresses shared a name, the later one would replace the earlier.
    KIRO_ASSERT_AS(!blockNameToAddrHas(blockName), "!blockNameToAddrHas( blockName )");
    blockNameToAddrIs(blockName, blockAddr);
  }
}

FapRevBlockNameToAddr::FapRevBlockNameToAddr() { handleInitialized(); }

BlockNameToAddr::PtrConst FapRevBlockNameToAddr::blockNameToAddr(const FapRevision& fapRev) const {
  BlockNameToAddr::PtrConst genericMap = fapRevMajorOnlyBlockNameToAddr(fapRev.fapRevMajorOnly());
  KIRO_ASSERT(genericMap);
  return genericMap;
}

void FapRevBlockNameToAddr::handleInitialized() {
  // The constructor calls this before the factory's pointer exists, so the object holds itself
  // while the entries are made.
  const Hold self(*this);
  for (const auto& [fapRev, blocks] : fapRevBlockAddrToName) fapRevMajorOnlyBlockNameToAddrIs(fapRev);
}

Kiro::Ptr<FapRevBlockNameToAddr> fapRevBlockNameToAddrFactory() {
  return Kiro::make<FapRevBlockNameToAddr>();
}

KIRO_TYPE(FapRevBlockNameToAddr) {
  type.factory(fapRevBlockNameToAddrFactory);
  KIRO_REFLECT(fapRevMajorOnlyBlockNameToAddr, blockNameToAddr, handleInitialized);
}

KIRO_TYPE(BlockNameToAddr) {
  type.constructor<FapRevision>();
  KIRO_REFLECT(fapRevisionMajorOnly, blockNameToAddr, handleInitialized);
}

}  // namespace Hardware::Zodo
