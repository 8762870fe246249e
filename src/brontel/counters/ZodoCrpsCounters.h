// The model of the chips' counter processors, whole. model/CrpsCounters.h is the place to start reading.
//
//   const auto traits = CrpsCounters::crpsCountersFactory(CrpsCounters::systemSupportedFapRevMajor(status));
//   const U32 bytes = traits->countersMemSize(CrpsCounters::ingressCrps().crpsSource());
#pragma once

#include "brontel/counters/model/CrpsAllocationInfo.h"
#include "brontel/counters/model/CrpsCounters.h"
#include "brontel/counters/model/CrpsFamilies.h"
#include "brontel/counters/model/CrpsMetadata.h"
#include "brontel/counters/model/CrpsRecords.h"
#include "brontel/counters/model/EgressEntryKinds.h"
#include "brontel/counters/model/EgressEntryRangeMap.h"
#include "brontel/counters/model/QueueCounters.h"
#include "platform/chip/FapRevMajorList.h"
#include "platform/chip/Status.h"
