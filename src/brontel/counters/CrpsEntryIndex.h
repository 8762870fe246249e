// The types that name one counter entry of one feature, and pack what is counted into its offset.
//
//   EgressTmCrpsIndex index(majorJericho2_);
//   index.qPairIs(3);
//   index.admissionResultIs(CrpsCounters::drop);
//   const U32 entry = index.entryAddr();
//
// index/EntryIndex.h has the rules that they all follow.
#pragma once

#include "brontel/counters/index/EgressIndexes.h"
#include "brontel/counters/index/IngressIndexes.h"
#include "brontel/counters/index/ProtocolIndexes.h"
