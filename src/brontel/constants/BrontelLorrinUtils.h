// Which chips run tap aggregation and which run normal switching.
//
//   const SchanAccel::Fapmask tapping = getTapAggFapmask(status, tapAggConfig);
//
// No argument may be null. A chip number that a mask cannot hold throws a RangeException.
#pragma once

#include "platform/chip/Status.h"
#include "platform/tapagg/TapAgg.h"

namespace Hardware::Zodo {

// The named chips of one family, or of any with fapTypeUnknown_, on the line cards that have a slice
// profile or on those that have none. While every chip runs tap aggregation, every line card counts.
SchanAccel::Fapmask fapmaskGet(Status::PtrConst zodoStatus, TapAgg::CliConfig::PtrConst tapAggConfig,
                               FapType fapType, bool withSliceProfile);

// Goes by the slice profiles even while tap aggregation is off.
SchanAccel::Fapmask getTapAggFapmaskOfType(Status::PtrConst zodoStatus,
                                           TapAgg::CliConfig::PtrConst tapAggConfig, FapType fapType);

// Unless the mode is mixed, one of these is Fapmask::allFaps() and the other is empty.
SchanAccel::Fapmask getTapAggFapmask(Status::PtrConst zodoStatus, TapAgg::CliConfig::PtrConst tapAggConfig);
SchanAccel::Fapmask getNormalFapmask(Status::PtrConst zodoStatus, TapAgg::CliConfig::PtrConst tapAggConfig);

// The configured size or, if there is none, the one in force.
U32 getTapAggGlobalTruncationSize(const TapAgg::CliConfig::PtrConst& tapAggCliConfig,
                                  const TapAgg::HwStatus::PtrConst& tapAggStatus);

}  // namespace Hardware::Zodo
