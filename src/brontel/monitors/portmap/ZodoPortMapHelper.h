// How an agent hears of changes of the port map: it derives from this class and overrides what it needs.
//
// One version brings doOnInitDone (the first time), then every doOnFapChange, then every
// doOnFapPortChange, then doOnPortMapChange. Throughout, fapPortData already shows the new state and
// changedFapPortData holds what the version's removed interfaces were. If a callback causes another
// version, that one is worked in when the callbacks of this one are over.
#pragma once

#include "brontel/monitors/portmap/FapPortData.h"

namespace Hardware::Zodo {

class ZodoPortMapHelper : public Kiro::PtrInterface {
 public:
  ZodoPortMapHelper(const Kiro::Ptr<FapPortData>& fapPortData,
                    const Kiro::Ptr<FapPortData>& changedFapPortData)
      : fapPortData_(fapPortData), changedFapPortData_(changedFapPortData) {}

  KIRO_READ_ONLY(Kiro::Ptr<FapPortData>, fapPortData);
  KIRO_READ_ONLY(Kiro::Ptr<FapPortData>, changedFapPortData);

  // The chip gained its first interface or lost its last. Its interfaces are not reported one by one.
  virtual void doOnFapChange(FapId) {}
  // The interface was added to, updated in or removed from a chip that was there before and still is.
  virtual void doOnFapPortChange(FapId, Bruvik::IntfId) {}
  // Left out only if nothing changed and interfaces are still held back.
  virtual void doOnPortMapChange(bool /*somethingChanged*/) {}
  virtual void doOnInitDone() {}
};

Kiro::Ptr<ZodoPortMapHelper> zodoPortMapHelperFactory(const Kiro::Ptr<FapPortData>& fapPortData,
                                                      const Kiro::Ptr<FapPortData>& changedFapPortData);

}  // namespace Hardware::Zodo
