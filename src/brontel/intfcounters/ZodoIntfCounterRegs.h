// Where each MAC counter and drop counter of a network interface is held, on one chip revision.
//
//   const auto info = fapIntfCounterRegInfoFactory(FapRevision::fapRevJericho());
//   for (const auto& [key, entry] : info->descInfoEntries()) read(entry->name(), entry->desc());
//
// A description is complete when it is made. It owns the descriptors of the entries that it holds, and
// only doCleanup() deletes them: whoever removes an entry takes its descriptor over.
#pragma once

#include "brontel/intfcounters/IntfCounterEntries.h"
#include "brontel/intfcounters/NbiUnits.h"
#include "platform/chip/FapRevision.h"

namespace Hardware::Zodo {

class FapIntfCounterRegInfo : public Kiro::PtrInterface {
 public:
  // Stops the process unless the major is one of Arad to Jericho2c.
  explicit FapIntfCounterRegInfo(const FapRevision& fapRevision);
  ~FapIntfCounterRegInfo() override;

  KIRO_READ_ONLY(FapRevision, fapRevision);
  // The MAC counters in the XLP, CLP and CLPORT blocks, in the GPORT blocks and in the CDU blocks. A key is
  // the row shifted left by 16 bits or, for a register, its counter's number.
  KIRO_INSTANCES(U32, IntfCounterDescInfo, descInfo, descEnum, name, descEnum, desc);
  KIRO_INSTANCES(U32, IntfCounterDescInfo, gportDescInfo, descEnum, name, descEnum, desc);
  KIRO_INSTANCES(U32, IntfCounterDescInfo, cdmibDescInfo, descEnum, name, descEnum, desc);
  KIRO_INSTANCES(U32, NifCounterGroupInfo, nifInfo, counterEnum, descEnum, counterEnum);
  // Only the owner fills this, and only the owner sets or reads initialized.
  KIRO_INSTANCES(U32, EgqCounterMemInfo, egqInfo, counterEnum, name, descEnum, counterEnum, desc, row);
  KIRO_ATTRIBUTE(bool, initialized);

  // Each throws a ReinstantiationException if its entries are already there.
  void initializePortCounterRegs();
  void initializeGportCounterRegs();
  void initializeCounterMems();
  void initializeNifCounterRegs();
  void initializeEgqCounterMems();

  // The words that one interface's counters take when each register or row is padded and then aligned.
  U32 maxTotalDescWidthPerIntf(U32 additionalSizePerDesc, U32 alignSize) const;

  // Empties the description, which can then be filled again.
  void doCleanup() override;
  // Runs the builders that the revision needs.
  void handleInitialized();

 private:
  void traceEntry(const char* method) const;
  void deleteEntries();
};

class IntfCounterRegDir : public Kiro::PtrInterface {
 public:
  KIRO_OBJECTS(FapRevision, Kiro::Ptr<FapIntfCounterRegInfo>, fapRegInfo, fapRevision);
};

Kiro::Ptr<FapIntfCounterRegInfo> fapIntfCounterRegInfoFactory(const FapRevision& fapRevision);
Kiro::Ptr<IntfCounterRegDir> intfCounterRegDirFactory();

}  // namespace Hardware::Zodo
