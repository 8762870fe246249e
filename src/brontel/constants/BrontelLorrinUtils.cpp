#include "brontel/constants/BrontelLorrinUtils.h"

#include "platform/kiro/Trace.h"
#include "platform/skimlog/Skimlog.h"

using SchanAccel::Fapmask;
using TapAgg::CliConfig;

namespace Hardware::Zodo {
namespace {

constinit Kiro::TraceHandle traceHandle("BrontelLorrinUtils");

constexpr const char* modeLabel = ": tapAggConfig->mode: ";

// The chips that run tap aggregation, or those that do not.
Fapmask fapmaskByMode(const char* caller, const Status::PtrConst& status, const CliConfig::PtrConst& config,
                      bool tapAgg) {
  const TapAgg::TapAggMode mode = config->mode();
  KIRO_TRACE(traceHandle, 8, caller, modeLabel, mode);
  Skimlog::put(caller, modeLabel, U32(mode));
  if (mode == TapAgg::tapAggModeMixed_) return fapmaskGet(status, config, fapTypeUnknown_, tapAgg);
  return mode == (tapAgg ? TapAgg::tapAggModeAll_ : TapAgg::tapAggModeOff_) ? Fapmask::allFaps() : Fapmask();
}

}  // namespace

Fapmask fapmaskGet(Status::PtrConst zodoStatus, CliConfig::PtrConst tapAggConfig, FapType fapType,
                   bool withSliceProfile) {
  const bool everyLinecard = tapAggConfig->mode() == TapAgg::tapAggModeAll_;
  Fapmask fapmask;
  for (const auto& [cardName, card] : zodoStatus->cardInfoEntries()) {
    if (card.kind() != cardKindLinecard_ || card.numFaps() == 0) continue;
    if (!everyLinecard && tapAggConfig->sliceProfileConfigHas(cardName) != withSliceProfile) continue;
    KIRO_TRACE(traceHandle, 9, __func__, ": adding Linecard: ", cardName);
    Skimlog::put(__func__, ": adding Linecard: ", cardName);

    for (U32 place = 0; place < card.numFaps(); ++place) {
      const FapId fapId(card.firstFapId() + place);
      if (fapType != fapTypeUnknown_ && zodoStatus->fapType(fapId) != fapType) continue;
      if (zodoStatus->fapNameHas(fapId)) fapmask.fapIdIs(SchanAccel::FapId(fapId.value()), true);
    }
  }
  return fapmask;
}

Fapmask getTapAggFapmaskOfType(Status::PtrConst zodoStatus, CliConfig::PtrConst tapAggConfig,
                               FapType fapType) {
  KIRO_TRACE(traceHandle, 8, __func__, modeLabel, tapAggConfig->mode(), " fapType: ", fapType);
  Skimlog::put(__func__, modeLabel, U32(tapAggConfig->mode()), " fapType: ", U32(fapType));
  return fapmaskGet(zodoStatus, tapAggConfig, fapType, true);
}

Fapmask getTapAggFapmask(Status::PtrConst zodoStatus, CliConfig::PtrConst tapAggConfig) {
  return fapmaskByMode(__func__, zodoStatus, tapAggConfig, true);
}

Fapmask getNormalFapmask(Status::PtrConst zodoStatus, CliConfig::PtrConst tapAggConfig) {
  return fapmaskByMode(__func__, zodoStatus, tapAggConfig, false);
}

U32 getTapAggGlobalTruncationSize(const CliConfig::PtrConst& tapAggCliConfig,
                                  const TapAgg::HwStatus::PtrConst& tapAggStatus) {
  constexpr const char* function =
      "U32 Hardware::Zodo::getTapAggGlobalTruncationSize(const PtrConst&, const PtrConst&)";
  if (!tapAggStatus) Kiro::assertionFailed("tapAggStatus", function, KIRO_HERE);
  if (!tapAggCliConfig) Kiro::assertionFailed("tapAggCliConfig", function, KIRO_HERE);
  const U32 configured = tapAggCliConfig->truncationSize();
  return configured != 0 ? configured : tapAggStatus->truncationSize();
}

}  // namespace Hardware::Zodo
