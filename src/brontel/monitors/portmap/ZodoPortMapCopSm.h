// The port map state machine that holds an interface back until a coprocessor lists its chip. Chips
// above 95 always count as ready. Its first pass runs as it is constructed.
#pragma once

#include "brontel/monitors/portmap/ZodoPortMapSmBase.h"
#include "platform/schanaccel/CoprocessorStatus.h"

namespace Hardware::Zodo {

class ZodoPortMapCopSm : public ZodoPortMapSmBase {
 public:
  ZodoPortMapCopSm(const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
                   const Kiro::Ptr<FapPortData>& changedFapPortData,
                   const Kiro::Ptr<ZodoPortMapHelper>& helper,
                   const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus);
  static Kiro::Ptr<ZodoPortMapCopSm> ZodoPortMapCopSmIs(
      const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
      const Kiro::Ptr<FapPortData>& changedFapPortData, const Kiro::Ptr<ZodoPortMapHelper>& helper,
      const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus);

  KIRO_INPUT(const SchanAccel::CoprocessorStatus, copStatus);
  KIRO_ATTRIBUTE(SchanAccel::Fapmask, readyFapmask);

  bool fapReady(FapId fapId) const override;
  void handlePortMapUpdate() override;

  void calculateReadyFapmask();
};

Kiro::Ptr<ZodoPortMapCopSm> zodoPortMapCopSmFactory(
    const Status::PtrConst& zodoStatus, const Kiro::Ptr<FapPortData>& fapPortData,
    const Kiro::Ptr<FapPortData>& changedFapPortData, const Kiro::Ptr<ZodoPortMapHelper>& helper,
    const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus);

}  // namespace Hardware::Zodo
