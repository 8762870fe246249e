// Publishes a coprocessor and its chips as ready for as long as its generation id is the one that the
// associated information records, and withdraws them when it is not.
//
// Readers see the coprocessor arrive before its chips and leave after them. Each chip changes in
// fapInfo, then in the revision masks, then in the profile masks. A reader's handler may change the
// inputs: the later event wins. Destroying the machine withdraws nothing.
#pragma once

#include "brontel/schan/ZodoCmdletRequiredTypes.h"
#include "platform/kiro/Reactor.h"
#include "platform/schanaccel/CoprocessorStatus.h"

namespace Hardware::Zodo {

class CoprocessorReadinessSm : public Kiro::PtrInterface {
 public:
  static Kiro::Ptr<CoprocessorReadinessSm> CoprocessorReadinessSmIs(
      const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus,
      const Kiro::Ptr<const CoprocessorAssociatedInfo>& copAssociatedInfo,
      const Kiro::Ptr<SchanAccel::CoprocessorStatus>& readyCopStatus,
      const Kiro::Ptr<ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus);
  CoprocessorReadinessSm(const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus,
                         const Kiro::Ptr<const CoprocessorAssociatedInfo>& copAssociatedInfo,
                         const Kiro::Ptr<SchanAccel::CoprocessorStatus>& readyCopStatus,
                         const Kiro::Ptr<ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus);

  KIRO_INPUT(const SchanAccel::CoprocessorStatus, copStatus);
  KIRO_INPUT(const CoprocessorAssociatedInfo, copAssociatedInfo);
  KIRO_READ_ONLY(Kiro::Ptr<SchanAccel::CoprocessorStatus>, readyCopStatus);
  KIRO_READ_ONLY(Kiro::Ptr<ZodoCmdletRequiredStatus>, zodoCmdletRequiredStatus);

  void handleInitialized();
  void handleCoprocessor();
  void handleCoprocessor(const Kiro::String& copName);
  void handleCoprocessorAssociatedInfo();
  void handleCoprocessorAssociatedInfo(const Kiro::String& copName);
  void updateOutputStatus(const Kiro::String& copName, bool genIdMatch);

 private:
  class Update;

  const SchanAccel::CoprocessorStatus& coprocessors() const;
  const CoprocessorAssociatedInfo& associatedInfo() const;
  bool genIdMatches(const Kiro::String& copName) const;

  // By coprocessor, the latest of the updates that are under way.
  Kiro::Collection<Kiro::String, const Update*> latestUpdate_;
};

Kiro::Ptr<CoprocessorReadinessSm> coprocessorReadinessSmFactory(
    const Kiro::Ptr<const SchanAccel::CoprocessorStatus>& copStatus,
    const Kiro::Ptr<const CoprocessorAssociatedInfo>& copAssociatedInfo,
    const Kiro::Ptr<SchanAccel::CoprocessorStatus>& readyCopStatus,
    const Kiro::Ptr<ZodoCmdletRequiredStatus>& zodoCmdletRequiredStatus);

}  // namespace Hardware::Zodo
