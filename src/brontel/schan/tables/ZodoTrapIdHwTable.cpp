#include "brontel/schan/tables/ZodoTrapIdHwTable.h"

#include <optional>

#include "brontel/constants/BrontelCommonUtils.h"
#include "brontel/constants/Jericho2Traps.h"
#include "brontel/regmodel/FwdActProfileTable.h"
#include "platform/chip/TrafficActions.h"
#include "platform/kiro/Inline.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using SchanAccel::Fapmask;
using Write = EntryWrite<FwdActProfileTable>;

constinit Kiro::TraceHandle traceHandle("ZodoTrapIdHwTable");

constexpr AppId unownedTrapsApp = AppId(14);
constexpr U32 dropQueue = 85;

// What a trap does while nobody owns it. Without a destination the packet keeps its own.
struct TrapDefault {
  std::initializer_list<U32> trapIds;
  std::optional<U32> destination = {};
  bool learnDisable = false;
};

const TrapDefault trapDefaults[] = {
    {.trapIds = {llrAcceptableFrameType0, flpLookupMiss, vttProtectionPathInvalid, defaultDropTrap},
     .destination = dropQueue},
    {.trapIds = {vttStpStateBlock}, .destination = 65, .learnDisable = true},
    {.trapIds = {flpSaNotFound1}, .learnDisable = true},
    {.trapIds = {flpSaNotFound2, flpSaNotFound3}, .destination = 82, .learnDisable = true},
    {.trapIds = {flpUcLooseRpfFail, ferUcStrictRpfFail, ferMcExplicitRpfFail, ferMcUseSipRpfFail},
     .destination = 68},
};
constexpr TrapDefault everyOtherTrap{};

const TrapDefault& defaultOf(const TableIndex& trapId, ChipType chipType) {
  for (const TrapDefault& row : trapDefaults) {
    if (std::ranges::count(row.trapIds, trapId.outerIndex()) != 0) return row;
  }
  KIRO_ASSERT_AS(trapId.outerIndex() < FwdActProfileTable::entries(chipType, 0),
                 "trapId.outerIndex() < Hardware::FwdActProfileTable::entries( chipType , 0 )");
  return everyOtherTrap;
}

KIRO_INLINE inline void clearAllStatObjects(FwdActProfileTable& trap) {
  trap.statObjValidClearIs(U16((1 << trap.statObjValidClearLen()) - 1));
}

}  // namespace

const TableOwnership trapOwnership = tableOwnership({
    {1, {24, 25, 26, 27, 31, 38, 40, 232, 233, 239, 247}},
    {2, {259}},
    {5, {6, 256, 258}},
    {11, {5,   10,  102, 103, 109, 110, 116, 120, 209, 210, 216, 217, 218,
          219, 225, 226, 227, 228, 229, 235, 236, 238, 255, 257, 479}},
    {12, {19, 237}},
    {14, {3, 141}},
    {15, {20, 215, 253}},
    {18, {153, 154, 155}},
    {21, {0, 16, 163, 240, 246, 502}},
    {22, {35, 36}},
});

TrapIdHwTable::TrapIdHwTable(Kiro::String name, AppId appId, const Status::PtrConst& zodoStatus)
    : ZodoSharedHwTable(std::move(name), appId, zodoStatus) {
  handleInitialized();
}

void TrapIdHwTable::handleInitialized() {
  const Hold self(*this);
  manageOwnEntries(trapOwnership);
  if (appId_ == unownedTrapsApp) {
    adoptUnownedEntries(trapOwnership, FwdActProfileTable::entries(chipTypeJericho2, 0));
  }
}

Kiro::Ptr<ZodoSchanCmdlet> TrapIdHwTable::createCmdlet(const TableIndex& index,
                                                       const Fapmask& fapmask) const {
  return trapSchanCmdletFactory(fapmask, zodoStatus_, index, this);
}

void TrapIdHwTable::setTrapFields(Kiro::BytePtr, ChipType, U32, const TableIndex&, const Fapmask&) const {
  KIRO_CHECK_FAIL("false", "This function must be implemented by subclasses");
}

void TrapIdHwTable::setTrapToDrop(Kiro::BytePtr entry, ChipType chipType, U32 length) const {
  const FapType family = chipTypeToFapType(chipType);
  FwdActProfileTable trap(chipType, entry, U16(length), false, 0);
  trap.destinationOverwriteIs(1);
  trap.destinationValueIs(DestinationId(dropQueue, 0, 0, destinationKindQueue_).encodedDestId(family));
  trap.learnDisableIs(1);
  trap.fwdDestinationValidIs(1);
}

void TrapIdHwTable::setUnOwnedTrapFields(Kiro::BytePtr entry, ChipType chipType, U32 length,
                                         const TableIndex& trapId) const {
  const TrapDefault& contents = defaultOf(trapId, chipType);
  FwdActProfileTable trap(chipType, entry, U16(length), false, 0);
  clearAllStatObjects(trap);
  if (contents.learnDisable) trap.learnDisableIs(1);
  if (contents.destination) {
    trap.destinationValueIs(*contents.destination);
    trap.destinationOverwriteIs(1);
  } else {
    trap.fwdDestinationValidIs(1);
  }
}

TrapSchanCmdlet::TrapSchanCmdlet(const Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                                 const TableIndex& trapId, const Kiro::Ptr<const TrapIdHwTable>& trapTable)
    : TableCmdlet(fapmask, zodoStatus), trapId_(trapId), trapTable_(trapTable) {
  KIRO_ASSERT_AS(trapTable, "trapTable()");
}

U32 TrapSchanCmdlet::zodo_dwc_write(ChipType chipType) const { return Write::words(chipType); }

KIRO_INLINE inline bool TrapSchanCmdlet::fillEntry(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                                   U8 coreId) const {
  Write write(msg, chipType);
  FwdActProfileTable trap = write.descriptor();
  clearAllStatObjects(trap);
  if (unowned()) {
    trapTable_->setUnOwnedTrapFields(write.entry(), chipType, write.length(), trapId_);
  } else {
    trapTable_->setTrapFields(write.entry(), chipType, write.length(), trapId_, fapmask());
  }
  if (!write.locate(0, coreId, trapId_.outerIndex(), trapId_.innerIndex())) [[unlikely]]
    return false;
  write.finish(*this);
  return true;
}

// Held, across the table's hook and the traces: a caller outside a fill may hold nothing.
void TrapSchanCmdlet::fillSchanCmdlet(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const {
  const Hold self(*this);
  fillMessage(msg, chipType, coreId);
}

KIRO_INLINE_DEFINITION void TrapSchanCmdlet::fillMessage(SchanAccel::SchanCmdletBuf* msg, ChipType chipType,
                                                         U8 coreId) const {
  const bool located =
      traceHandle.enabled(8) ? fillTraced(msg, chipType, coreId) : fillEntry(msg, chipType, coreId);
  KIRO_ASSERT_AS(located,
                 "Hardware::FwdActProfileTable::getSchanAddress( chipType, 0, address, acctype, dstblk, "
                 "coreId, trapId().outerIndex(), trapId().innerIndex() )");
}

bool TrapSchanCmdlet::fillTraced(SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId) const {
  traceHandle.trace(8, {"TrapSchanCmdlet::", "fillSchanCmdlet", describeFill(msg, chipType, coreId)},
                    "fillSchanCmdlet", KIRO_HERE);
  return fillEntry(msg, chipType, coreId);
}

// An object of this class itself fills its slots with its hooks inline, and measures and fills with what the
// table's cmdlets remember of their groups; one of a class that an agent derives from it has them
// dispatched.
U32 TrapSchanCmdlet::fillCmdletsIntoBuf(const SchanAccel::SchanCmdBuf& buf) {
  if (OwnGroups* const groups = sharedGroups())
    return fillCmdletsWith(OwnHooks<TrapSchanCmdlet>{*this}, buf, *groups);
  if (isExactly<TrapSchanCmdlet>()) return fillCmdletsWith(OwnHooks<TrapSchanCmdlet>{*this}, buf);
  return TableCmdlet::fillCmdletsIntoBuf(buf);
}

SchanAccel::SchanCmdMetadata TrapSchanCmdlet::metadata() const {
  if (OwnGroups* const groups = sharedGroups())
    return metadataWith(OwnHooks<TrapSchanCmdlet>{*this}, *groups);
  return TableCmdlet::metadata();
}

Kiro::Ptr<TrapIdHwTable> trapIdHwTableFactory(Kiro::String name, AppId appId,
                                              const Status::PtrConst& zodoStatus) {
  return Kiro::make<TrapIdHwTable>(std::move(name), appId, zodoStatus);
}

Kiro::Ptr<TrapSchanCmdlet> trapSchanCmdletFactory(const Fapmask& fapmask, const Status::PtrConst& zodoStatus,
                                                  const TableIndex& trapId,
                                                  const Kiro::Ptr<const TrapIdHwTable>& trapTable) {
  return Kiro::make<TrapSchanCmdlet>(fapmask, zodoStatus, trapId, trapTable);
}

KIRO_TYPE(TrapIdHwTable) {
  type.factory(trapIdHwTableFactory);
  KIRO_REFLECT(setTrapFields, setTrapToDrop, setUnOwnedTrapFields, handleInitialized);
}
KIRO_TYPE(TrapSchanCmdlet) {
  type.factory(trapSchanCmdletFactory);
  KIRO_REFLECT(trapId, trapTable);
}

}  // namespace Hardware::Zodo
