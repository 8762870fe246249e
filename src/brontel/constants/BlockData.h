// The addresses of each revision's blocks, by name. BlockTables.h has the other direction.
//
//   const auto revisions = fapRevBlockNameToAddrFactory();
//   revisions->blockNameToAddr(fapRev)->blockNameToAddr("egq0")    // 46 on Jericho
#pragma once

#include "brontel/constants/BlockTables.h"
#include "platform/kiro/Attributes.h"

namespace Hardware::Zodo {

// The blocks of one revision. An absent name gives 0, which is also the address of "eci0" from
// Jericho2 on: only blockNameToAddrHas() tells the two apart.
class BlockNameToAddr : public Kiro::PtrInterface {
 public:
  using PtrConst = Kiro::Ptr<const BlockNameToAddr>;

  // Stops the process if the revision's major has no block table.
  explicit BlockNameToAddr(const FapRevision& fapRevisionMajorOnly);

  KIRO_READ_ONLY(FapRevision, fapRevisionMajorOnly);
  KIRO_COLLECTION(Kiro::String, U32, blockNameToAddr);

  // Fills the collection, which must not hold any of the names yet.
  void handleInitialized();

 private:
  // Hides the base's, so that a change of the collection reaches no reactor.
  static void notify(auto /*attribute*/, const Kiro::String& /*blockName*/) {}
};

// One BlockNameToAddr for each known revision.
class FapRevBlockNameToAddr : public Kiro::PtrInterface {
 public:
  FapRevBlockNameToAddr();

  // Keyed by exactly the revision given, stepping included.
  KIRO_INSTANCES(FapRevision, BlockNameToAddr, fapRevMajorOnlyBlockNameToAddr, fapRevisionMajorOnly,
                 fapRevisionMajorOnly);

  // The entry of the revision's major. Stops the process if there is none.
  BlockNameToAddr::PtrConst blockNameToAddr(const FapRevision& fapRev) const;

  void handleInitialized();
};

Kiro::Ptr<FapRevBlockNameToAddr> fapRevBlockNameToAddrFactory();

}  // namespace Hardware::Zodo
