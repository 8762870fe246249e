/*
 * Makes the helper whose callbacks all do nothing; an agent with overrides constructs its own
 * derived class instead.
 */
#include "brontel/monitors/portmap/ZodoPortMapHelper.h"

namespace Hardware::Zodo {

Kiro::Ptr<ZodoPortMapHelper> zodoPortMapHelperFactory(const Kiro::Ptr<FapPortData>& fapPortData,
                                                      const Kiro::Ptr<FapPortData>& changedFapPortData) {
  return Kiro::make<ZodoPortMapHelper>(fapPortData, changedFapPortData);
}

}  // namespace Hardware::Zodo
