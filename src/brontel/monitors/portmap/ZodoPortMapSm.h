// The port map state machine for which every chip is ready. Its first pass runs as it is constructed.
#pragma once

#include "brontel/monitors/portmap/ZodoPortMapSmBase.h"

namespace Hardware::Zodo {

// Adds no state and overrides nothing, so readiness and the handling of updates are the base
// class's own.
class ZodoPortMapSm : public ZodoPortMapSmBase {
 public:
  // The helper and both data objects must be ready for use before this is called, since the first
  // pass may already reach them before the caller has a pointer to the state machine.
  ZodoPortMapSm(const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
                const Kiro::Ptr<FapPortData>& changedFapPortData, const Kiro::Ptr<ZodoPortMapHelper>& helper);
  static Kiro::Ptr<ZodoPortMapSm> ZodoPortMapSmIs(const Status::PtrConst& zodoStatus,
                                                  const Kiro::Ptr<FapPortData>& fapPortData,
                                                  const Kiro::Ptr<FapPortData>& changedFapPortData,
                                                  const Kiro::Ptr<ZodoPortMapHelper>& helper);
};

// Forwards to ZodoPortMapSmIs, for callers that prefer a free function; each call makes a new
// state machine.
Kiro::Ptr<ZodoPortMapSm> zodoPortMapSmFactory(const Status::PtrConst& zodoStatus,
                                              const Kiro::Ptr<FapPortData>& fapPortData,
                                              const Kiro::Ptr<FapPortData>& changedFapPortData,
                                              const Kiro::Ptr<ZodoPortMapHelper>& helper);

}  // namespace Hardware::Zodo
