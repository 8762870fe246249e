// Mounts the shared tables of the counters that map directly to TCAM entries. Each chip has two, the
// current counts and the snapshot, and all the features of the list share them.
//
//   const auto table = mountHelper(entityManager, status, directTcamMappedFeatureIdList(), FapId(0),
//                                  CrpsCounters::current, KiroWelk::writer_);
#pragma once

#include "brontel/counters/FeatureIdList.h"
#include "brontel/counters/model/CrpsCounters.h"
#include "platform/chip/Status.h"
#include "platform/corvane/EntityManager.h"
#include "platform/counters/AclCountersMem.h"

namespace Hardware::Zodo {

// A new list at each call.
Kiro::Ptr<Counters::FeatureIdList> directTcamMappedFeatureIdList();

// A writer also sizes the table, for the largest of the features on the revisions present.
AclCountersMem::Ptr mountHelper(const Kiro::Ptr<Corvane::EntityManager>& entityManager,
                                const Status::PtrConst& status,
                                const Kiro::Ptr<const Counters::FeatureIdList>& featureIdList, FapId fapId,
                                CrpsCounters::CountersTableType tableType, KiroWelk::KiroWelkType mountKind);

void unmountHelper(const AclCountersMem::Ptr& aclCountersMem);

}  // namespace Hardware::Zodo
