// What counter code keeps asking about a chip or a whole system, answered from the chip status.
//
//   const U32 segmentBytes = maxCountersMemSize(status, source);   // enough for any chip present
#pragma once

#include "platform/chip/Status.h"
#include "platform/counters/CrpsSource.h"

// A chip that the status does not list yet counts as one of the system's common revision and family.
Hardware::Zodo::FapRevMajor fapRevMajorFromFapIdForCounters(
    const Hardware::Zodo::Status::PtrConst& zodoStatus, Hardware::Zodo::FapId fapId);
Hardware::Zodo::FapType fapTypeFromFapIdForCounters(const Hardware::Zodo::Status::PtrConst& zodoStatus,
                                                    Hardware::Zodo::FapId fapId);

U8 numCoresForFapRevMajor(Hardware::Zodo::FapRevMajor fapRevMajor);

// Each is the largest over the revisions present. Memory sizes are in bytes.
U32 maxNumCoresPerFap(Hardware::Zodo::Status::PtrConst zodoStatus);
U32 maxCountersPerCore(Hardware::Zodo::Status::PtrConst zodoStatus,
                       Hardware::Zodo::Counters::CrpsSource source);
U32 maxCountersMemSizePerCore(Hardware::Zodo::Status::PtrConst zodoStatus,
                              Hardware::Zodo::Counters::CrpsSource source);
U32 maxCountersMemSize(Hardware::Zodo::Status::PtrConst zodoStatus,
                       Hardware::Zodo::Counters::CrpsSource source);

// The older families point at a counter by in-LIF index, Jericho2 by SOID.
bool fapGeneratesInLifIndexCounterPtrs(Hardware::Zodo::FapType fapType);
bool systemGeneratesSoidAndInLifIndexCounterPtrs(Hardware::Zodo::Status::PtrConst zodoStatus);

// Whether egress queues are counted by the egress traffic manager, on engines of their own.
bool useEgqTm(Hardware::Zodo::FapRevMajor fapRevMajor);

// "Jericho2" for fapTypeJericho2_.
Kiro::String fapTypeSuffix(Hardware::Zodo::FapType fapType);
