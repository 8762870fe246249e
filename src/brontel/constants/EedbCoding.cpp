#include "brontel/constants/EedbCoding.h"

#include <cstdlib>
#include <map>

#include "brontel/constants/BrontelCommonUtils.h"
#include "brontel/constants/BrontelEedbConstants.h"
#include "brontel/constants/Toggles.h"
#include "platform/kiro/Assert.h"

using namespace Hardware::Zodo;

namespace {

std::map<FapType, U32> defaultBankSizes() {
  std::map<FapType, U32> sizes;
  for (const FapType family : {fapTypeArad_, fapTypeJericho_, fapTypeJericho2_}) {
    sizes[family] = EedbConstants::eedbBankSize(family);
  }
  return sizes;
}

std::map<FapType, U32> errmBankSize = defaultBankSizes();

U32 entriesBeforeFirstBank(FapType family) { return errmFirstBank(family) * errmBankSz(family); }
U32 pointerOf(U32 index, FapType family) { return (index + entriesBeforeFirstBank(family)) * 2; }
U32 indexOf(U32 pointer, FapType family) {
  return pointer == 0 ? 0 : pointer / 2 - entriesBeforeFirstBank(family);
}

bool supports(const Status& status, FapType family) {
  for (const auto& [major, fapType] : status.supportedFapRevMajorEntries()) {
    if (fapType == family) return true;
  }
  return false;
}

bool codesDirectly(const Status& status) {
  const bool jerichoGlem = toggleJerichoGlemEnabled();
  const FapType family = status.systemFapType();
  if (family == fapTypeJericho2_ || (family == fapTypeJericho_ && jerichoGlem)) return true;
  return !status.forceJerichoEedbCoding() && supports(status, fapTypeJericho2_) &&
         supports(status, fapTypeJericho_);
}

}  // namespace

U32 errmFirstBank(FapType /*fapType*/) { return 2; }

U32 errmBankSz(FapType fapType) {
  const auto found = errmBankSize.find(fapType);
  KIRO_VERIFY_AS(found != errmBankSize.end(), "( errmBankSize.count( fapType ) )",
                 "Unsupported fap type: ", fapType);
  return found->second;
}

void errmBankSzRefresh(FapType fapType) {
  const U32 simulatedSize = std::getenv("SIMULATION_VMID") ? getEnvVar("ERRM_BANK_SIZE") : 0;
  if (simulatedSize == 0) {
    errmBankSize = defaultBankSizes();
    return;
  }
  for (auto& [family, size] : errmBankSize) size = simulatedSize;
  // The size given is an Arad bank's, and a Jericho bank is twice that.
  if (fapType == fapTypeArad_) errmBankSize[fapTypeJericho_] *= 2;
}

namespace Hardware::Zodo {

U32 encodeEedbIndex(U32 index, const Status::PtrConst& zodoStatus) {
  if (zodoStatus->systemFapType() == fapTypeArad_) return pointerOf(index, fapTypeArad_);
  return codesDirectly(*zodoStatus) ? index : pointerOf(index, fapTypeJericho_);
}

U32 decodeEedbIndex(U32 pointer, bool aradCoding, bool directCoding, bool directCodingOff) {
  if (aradCoding) return indexOf(U16(pointer), fapTypeArad_);
  return directCoding && !directCodingOff ? pointer : indexOf(pointer, fapTypeJericho_);
}

}  // namespace Hardware::Zodo
