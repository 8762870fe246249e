#include "brontel/constants/BrontelOutlifUtils.h"

#include "brontel/constants/BrontelEedbConstants.h"
#include "platform/kiro/Assert.h"

using namespace Hardware::Zodo;

namespace {

constexpr FapId wholeSystem(2046);

// Every refusal names the function that the agent called.
void require(bool condition, const char* text) {
  constexpr const char* function =
      "U32 globalOutlifIndex(const PtrConst&, Hardware::Zodo::FapId, Hardware::Zodo::OutlifAppId)";
  if (!condition) Kiro::assertionFailed(text, function, KIRO_HERE);
}

bool inJericho2Mode(const Status& status, FapId fapId) {
  if (fapId != wholeSystem) return status.fapType(fapId) == fapTypeJericho2_;
  if (status.supportedFapRevMajors() == 0) return false;
  if (status.supportedFapRevMajorEntries().anyKey(
          [](FapRevMajor major) { return major >= majorArad_ && major <= majorQumranAx_; })) {
    return false;
  }
  require(status.supportedFapRevMajorHas(majorJericho2_) || status.supportedFapRevMajorHas(majorJericho2c_),
          "( zodoStatus->supportedFapRevMajorHas( majorJericho2_ ) || "
          "zodoStatus->supportedFapRevMajorHas( majorJericho2c_ ) ) && "
          "\"Unsupported platform for global outlif index mapping\"");
  return true;
}

U32 jericho2ModeBase(const Status& status, OutlifAppId appId) {
  require(appId <= outlifAppIdTapAgg_,
          "( ( appId == outlifAppIdTunnel_ ) || ( appId == outlifAppIdL3Unicast_ ) || "
          "( appId == outlifAppIdRacl_ ) || ( appId == outlifAppIdTapAgg_ ) || "
          "( appId == outlifAppIdL2SubIntf_ ) ) && \"Feature does not use global outlif allocation\"");
  const U32 tunnel = EedbConstants::jericho2ModeGlobalOutlifStart();
  const U32 racl = tunnel + EedbConstants::numReservedGlemIndicesForIpTunnel();
  const U32 tapAgg = racl + (status.maxEgressRaclLabel() - status.minEgressRaclLabel() + 1);
  const U32 l2SubIntf = EedbConstants::jerichoModeGlobalOutlifStart();
  require(tapAgg + EedbConstants::numReservedGlemIndicesForTapAgg() < l2SubIntf,
          "baseIndex < EedbConstants::jerichoModeGlobalOutlifStart()");
  switch (appId) {
    case outlifAppIdTunnel_: return tunnel;
    case outlifAppIdRacl_: return racl;
    case outlifAppIdTapAgg_: return tapAgg;
    case outlifAppIdL2SubIntf_: return l2SubIntf;
    default: return l2SubIntf + EedbConstants::numReservedGlemIndicesForL2SubIntf();
  }
}

U32 jerichoModeBase(const Status& status, OutlifAppId appId) {
  const U32 l2SubIntf = EedbConstants::jerichoModeGlobalOutlifStart();
  const U32 tunnel = l2SubIntf + EedbConstants::numReservedGlemIndicesForL2SubIntf();
  require(status.maxEgressRaclLabel() < l2SubIntf,
          "zodoStatus->maxEgressRaclLabel() < EedbConstants::jerichoModeGlobalOutlifStart()");
  if (appId == outlifAppIdL2SubIntf_) return l2SubIntf;
  if (appId == outlifAppIdTunnel_) return tunnel;
  require(appId == outlifAppIdL3Unicast_,
          "( ( appId == outlifAppIdL2SubIntf_ ) || ( appId == outlifAppIdTunnel_ ) || "
          "( appId == outlifAppIdL3Unicast_ ) ) && \"Feature does not use global outlif allocation\"");
  return tunnel + EedbConstants::numReservedGlemIndicesForIpTunnel();
}

}  // namespace

U32 globalOutlifIndex(const Status::PtrConst& zodoStatus, FapId fapId, OutlifAppId appId) {
  return inJericho2Mode(*zodoStatus, fapId) ? jericho2ModeBase(*zodoStatus, appId)
                                            : jerichoModeBase(*zodoStatus, appId);
}
