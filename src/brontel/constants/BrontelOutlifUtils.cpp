#include "brontel/constants/BrontelOutlifUtils.h"

#include "brontel/constants/BrontelEedbConstants.h"
#include "platform/kiro/Assert.h"

using namespace Hardware::Zodo;

namespace {

constexpr FapId wholeSystem(2046);

bool needsJerichoMode(const Status& status) {
  for (const auto& [major, fapType] : status.supportedFapRevMajorEntries()) {
    if (major >= majorArad_ && major <= majorQumranAx_) return true;
  }
  return status.supportedFapRevMajors() == 0;
}

}  // namespace

U32 globalOutlifIndex(const Status::PtrConst& zodoStatus, FapId fapId, OutlifAppId appId) {
  const bool jericho2Mode =
      fapId == wholeSystem ? !needsJerichoMode(*zodoStatus) : zodoStatus->fapType(fapId) == fapTypeJericho2_;
  if (fapId == wholeSystem && jericho2Mode) {
    KIRO_ASSERT_AS(zodoStatus->supportedFapRevMajorHas(majorJericho2_) ||
                       zodoStatus->supportedFapRevMajorHas(majorJericho2c_),
                   "( zodoStatus->supportedFapRevMajorHas( majorJericho2_ ) || "
                   "zodoStatus->supportedFapRevMajorHas( majorJericho2c_ ) ) && "
                   "\"Unsupported platform for global outlif index mapping\"");
  }

  // The shares lie one after the other, and layer-3 unicast has all that is left.
  U32 bases[outlifAppIdTapAgg_ + 1] = {};
  U32 baseIndex = jericho2Mode ? EedbConstants::jericho2ModeGlobalOutlifStart()
                               : EedbConstants::jerichoModeGlobalOutlifStart();
  const auto reserve = [&](OutlifAppId owner, U32 indices) {
    bases[owner] = baseIndex;
    baseIndex += indices;
  };

  if (jericho2Mode) {
    KIRO_ASSERT_AS(
        appId <= outlifAppIdTapAgg_,
        "( ( appId == outlifAppIdTunnel_ ) || ( appId == outlifAppIdL3Unicast_ ) || "
        "( appId == outlifAppIdRacl_ ) || ( appId == outlifAppIdTapAgg_ ) || "
        "( appId == outlifAppIdL2SubIntf_ ) ) && \"Feature does not use global outlif allocation\"");
    reserve(outlifAppIdTunnel_, EedbConstants::numReservedGlemIndicesForIpTunnel());
    reserve(outlifAppIdRacl_, zodoStatus->maxEgressRaclLabel() - zodoStatus->minEgressRaclLabel() + 1);
    reserve(outlifAppIdTapAgg_, EedbConstants::numReservedGlemIndicesForTapAgg());
    KIRO_ASSERT(baseIndex < EedbConstants::jerichoModeGlobalOutlifStart());
    baseIndex = EedbConstants::jerichoModeGlobalOutlifStart();
    reserve(outlifAppIdL2SubIntf_, EedbConstants::numReservedGlemIndicesForL2SubIntf());
  } else {
    KIRO_ASSERT(zodoStatus->maxEgressRaclLabel() < EedbConstants::jerichoModeGlobalOutlifStart());
    KIRO_ASSERT_AS(
        appId == outlifAppIdL2SubIntf_ || appId == outlifAppIdTunnel_ || appId == outlifAppIdL3Unicast_,
        "( ( appId == outlifAppIdL2SubIntf_ ) || ( appId == outlifAppIdTunnel_ ) || "
        "( appId == outlifAppIdL3Unicast_ ) ) && \"Feature does not use global outlif allocation\"");
    reserve(outlifAppIdL2SubIntf_, EedbConstants::numReservedGlemIndicesForL2SubIntf());
    reserve(outlifAppIdTunnel_, EedbConstants::numReservedGlemIndicesForIpTunnel());
  }
  bases[outlifAppIdL3Unicast_] = baseIndex;
  return bases[appId];
}
