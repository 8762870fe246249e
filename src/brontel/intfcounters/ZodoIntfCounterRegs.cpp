/*
 * Builds the description of the interface counters for one chip revision, and gives the buffer
 * width that one interface needs. Construction runs handleInitialized, which picks the
 * initializers by major revision; these turn the constant tables into entries under keys from
 * descEnumForCounter. A NewDescriptor owns each new descriptor until an entry takes it over, and
 * deleteEntries frees it from there. maxTotalDescWidthPerIntf reads the finished entries.
 */
#include "brontel/intfcounters/ZodoIntfCounterRegs.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "brontel/intfcounters/CounterTables.h"
#include "brontel/regmodel/CdmibMem.h"
#include "platform/kiro/Reflect.h"
#include "platform/kiro/Trace.h"

namespace Hardware::Zodo {
namespace {

using namespace IntfCounters;

constinit Kiro::TraceHandle traceHandle("ZodoIntfCounterRegs");

// Packs two numbers into one key, the row in the upper 16 bits and the chipIdType in the lower 16.
// Row 13 with type 0 gives 13 << 16 = 851968; row 0 with type 81 gives 81.
U32 descEnumForCounter(U32 chipIdType, U32 row) {
  constexpr U32 descEnumBitShift = 16;
  // 65535 is the largest value that fits. A larger one would run into the bits of the row and
  // could equal the key of another entry.
  KIRO_CHECK_AS(1u << descEnumBitShift > chipIdType, "( 1 << ( descEnumBitShift ) ) > chipIdType",
                "descEnumBitShift: ", descEnumBitShift, " chipIdType: ", chipIdType,
                ", not enough space to store the chipIdType.");
  KIRO_CHECK_AS(1u << (sizeof(U32) * CHAR_BIT - descEnumBitShift) > row,
                "( 1 << ( sizeof( U32 ) * CHAR_BIT - descEnumBitShift ) ) > row",
                "descEnumBitShift: ", descEnumBitShift, " row: ", row,
                ", not enough space to store the row.");
  return row << descEnumBitShift | chipIdType;
}

// A descriptor on its way into an entry.
class NewDescriptor {
 public:
  // A null maker gives a null descriptor, so the caller can still add an entry for a counter that
  // has no register.
  NewDescriptor(MakeDescriptor make, const FapRevision& revision, U8 variant = 0)
      : descriptor_(make ? make(revision.chipType(), variant) : nullptr) {}

  // An insert refuses it if the key is taken. Otherwise the entry has it before a watcher can throw.
  AsicUtils::BcmAsicBase* offer(bool keyTaken) {
    return keyTaken ? descriptor_.get() : descriptor_.release();
  }

 private:
  // Deletes a descriptor that was not handed over, at the end of the loop pass that made it.
  std::unique_ptr<AsicUtils::BcmAsicBase> descriptor_;
};

}  // namespace

FapIntfCounterRegInfo::FapIntfCounterRegInfo(const FapRevision& fapRevision) : fapRevision_(fapRevision) {
  handleInitialized();
}

// For a description that no Ptr ever held; the runtime has cleaned up any other.
FapIntfCounterRegInfo::~FapIntfCounterRegInfo() { deleteEntries(); }

void FapIntfCounterRegInfo::handleInitialized() {
  const Hold self(*this);
  traceEntry(__func__);
  const FapRevMajor major = fapRevision_.fapRevMajor();
  // Refuses a revision outside the range before an entry is made.
  KIRO_CHECK_AS(major >= majorArad_ && major <= majorJericho2c_, "false", "handleInitialized",
                " not implemented for ", fapRevision_.revString());
  // From majorJericho2_ on the counters are in memory. majorJericho2_ itself gets no port
  // registers, while majorJericho2c_ gets both; majorQumranAx_ has GPORT registers beside the port
  // registers.
  if (major >= majorJericho2_) initializeCounterMems();
  if (major != majorJericho2_) initializePortCounterRegs();
  if (major == majorQumranAx_) initializeGportCounterRegs();
  initializeNifCounterRegs();
  initializeEgqCounterMems();
}

void FapIntfCounterRegInfo::initializePortCounterRegs() {
  const Hold self(*this);
  traceEntry(__func__);
  for (const MacCounter* counter : macCountersByPort()) {
    const bool absent =
        counter->counterEnum == alignmentErrorCounter && fapRevision_.fapRevMajor() == majorJericho2c_;
    // On majorJericho2c_ RALN keeps its entry and its counter, with a null descriptor.
    NewDescriptor desc(absent ? nullptr : counter->port, fapRevision_);
    // With row 0 the key is the counter's own number.
    const U32 key = descEnumForCounter(counter->counterEnum, 0);
    descInfoIs(counter->name, key, desc.offer(descInfoHas(key)))
        ->regInfoIs(counter->name, counter->counterEnum, FieldId::count);
  }
}

void FapIntfCounterRegInfo::initializeGportCounterRegs() {
  const Hold self(*this);
  traceEntry(__func__);
  for (const MacCounter* counter : macCountersByGport()) {
    // Null for the counters that the GPORT blocks do not count; they are entered all the same, so
    // both maps have the same keys.
    NewDescriptor desc(counter->gport, fapRevision_);
    const U32 key = descEnumForCounter(counter->counterEnum, 0);
    gportDescInfoIs(counter->gportName, key, desc.offer(gportDescInfoHas(key)))
        ->regInfoIs(counter->gportName, counter->counterEnum, FieldId::count);
  }
}

void FapIntfCounterRegInfo::initializeCounterMems() {
  const Hold self(*this);
  traceEntry(__func__);
  // Includes rowWithoutMemory, which makes 14 entries, the last of them without a descriptor.
  for (U32 row = 0; row <= rowWithoutMemory; ++row) {
    NewDescriptor desc(row == rowWithoutMemory ? nullptr : make<CdmibMem>, fapRevision_);
    const U32 key = descEnumForCounter(0, row);
    const auto entry =
        cdmibDescInfoIs(Kiro::format("CDMIB_MEM_ROW_%d", row), key, desc.offer(cdmibDescInfoHas(key)));
    entry->rowIs(row);
    for (const MacCounter& counter : macCounters()) {
      // Keeps the order of the table within the row.
      if (counter.row == row) entry->regInfoIs(counter.name, counter.counterEnum, counter.field);
    }
  }
}

void FapIntfCounterRegInfo::initializeNifCounterRegs() {
  const Hold self(*this);
  traceEntry(__func__);
  const FapRevMajor major = fapRevision_.fapRevMajor();
  for (const DropRegister& reg : dropRegisters()) {
    if (major < reg.firstMajor || major > reg.lastMajor) continue;
    // Table rows of one group meet here under the same key. On majorArad_ the group 72 collects
    // the variants 0 to 3, and 71 the variants 0 and 1.
    const auto group = nifInfoIs(descEnumForCounter(reg.group, 0), reg.group);
    NewDescriptor desc(reg.make, fapRevision_, reg.variant);
    const auto entry =
        group->nifRegInfoIs(reg.name, reg.variant, desc.offer(group->nifRegInfoHas(reg.variant)));
    // The count goes in ahead of the overflow field, so a reader finds it at the front of the
    // queue whether or not the register has an overflow field.
    entry->fieldEnumEnq(reg.count);
    if (reg.overflow) entry->fieldEnumEnq(*reg.overflow);
  }
}

void FapIntfCounterRegInfo::initializeEgqCounterMems() { traceEntry(__func__); }

U32 FapIntfCounterRegInfo::maxTotalDescWidthPerIntf(U32 additionalSizePerDesc, U32 alignSize) const {
  const Hold self(*this);  // an agent's descriptor answers width() with code of its own
  // alignSize is a divisor below, so zero has to be refused.
  KIRO_CHECK(alignSize > 0, "maxTotalDescWidthPerIntf", " fapRevision: ", fapRevision_);
  const auto padded = [&](const AsicUtils::BcmAsicBase* desc) -> U32 {
    // Rounds the width and its addition up to a multiple of alignSize: 10 + 4 with alignment 8
    // gives 21 / 8 * 8 = 16. An entry without a descriptor adds nothing, not even
    // additionalSizePerDesc.
    return desc ? (desc->width() + additionalSizePerDesc + alignSize - 1) / alignSize * alignSize : 0;
  };
  const auto sum = [&](const auto& entries) {
    U32 width = 0;
    for (const auto& [key, entry] : entries) width += padded(entry->desc());
    return width;
  };

  const U32 descInfoWidth = sum(descInfo_);
  const U32 gportDescInfoWidth = sum(gportDescInfo_);
  const U32 cdmibDescInfoWidth = sum(cdmibDescInfo_);
  U32 nifInfoDescWidth = 0;
  for (const auto& [key, group] : nifInfo_) {
    // One register of the group serves an interface, so the widest counts and not the sum: padded
    // widths of 16 and 24 add 24.
    U32 widest = 0;
    for (const auto& [id, entry] : group->nifRegInfoEntries())
      widest = std::max(widest, padded(entry->desc()));
    nifInfoDescWidth += widest;
  }
  const U32 egqInfoDescWidth = sum(egqInfo_);

  // An interface is in one kind of MAC block only.
  const U32 width =
      std::max({descInfoWidth, gportDescInfoWidth, cdmibDescInfoWidth}) + nifInfoDescWidth + egqInfoDescWidth;
  KIRO_TRACE(traceHandle, 8, "FapIntfCounterRegInfo::", "maxTotalDescWidthPerIntf",
             " fapRevision: ", fapRevision_, " descInfoWidth: ", descInfoWidth,
             " gportDescInfoWidth: ", gportDescInfoWidth, " cdmibDescInfoWidth: ", cdmibDescInfoWidth,
             " nifInfoDescWidth: ", nifInfoDescWidth, " egqInfoDescWidth: ", egqInfoDescWidth,
             " desc width: ", width);
  return width;
}

// Leaves the maps empty, so the same deletion in the destructor then finds nothing to do.
void FapIntfCounterRegInfo::doCleanup() {
  const Hold self(*this);
  traceEntry(__func__);
  deleteEntries();
}

void FapIntfCounterRegInfo::deleteEntries() {
  // An agent may still hold the entry.
  const auto deleteDesc = [](const auto& entry) { delete std::exchange(entry->desc_, nullptr); };
  // Takes the map and the matching member function, since the three MAC maps differ in nothing
  // else. The descriptor is freed and its pointer cleared before the entry is removed, so whoever
  // still holds the entry sees null and not a stale address.
  const auto deleteMacEntries = [&](const auto& entries, auto remove) {
    for (const auto& [key, entry] : entries) {
      entry->regInfoDelAll();
      deleteDesc(entry);
      (this->*remove)(key);
    }
  };
  deleteMacEntries(descInfo_, &FapIntfCounterRegInfo::descInfoDel);
  deleteMacEntries(gportDescInfo_, &FapIntfCounterRegInfo::gportDescInfoDel);
  deleteMacEntries(cdmibDescInfo_, &FapIntfCounterRegInfo::cdmibDescInfoDel);
  // The registers go before their group, while the group can still be reached to free their
  // descriptors.
  for (const auto& [key, group] : nifInfo_) {
    for (const auto& [id, entry] : group->nifRegInfoEntries()) {
      deleteDesc(entry);
      group->nifRegInfoDel(id);
    }
    nifInfoDel(key);
  }
  for (const auto& [key, entry] : egqInfo_) {
    deleteDesc(entry);
    egqInfoDel(key);
  }
}

void FapIntfCounterRegInfo::traceEntry(const char* method) const {
  // Tested first, so that the arguments are not put together when the level is off.
  if (!traceHandle.enabled(8)) return;
  traceHandle.trace(8, {"FapIntfCounterRegInfo::", method, " fapRevision: ", fapRevision_}, method,
                    KIRO_HERE);
}

Kiro::Ptr<FapIntfCounterRegInfo> fapIntfCounterRegInfoFactory(const FapRevision& fapRevision) {
  return Kiro::make<FapIntfCounterRegInfo>(fapRevision);
}

Kiro::Ptr<IntfCounterRegDir> intfCounterRegDirFactory() { return Kiro::make<IntfCounterRegDir>(); }

// The desc pointer is left out of the reflected attributes, here and for the other entries that
// have one.
KIRO_TYPE(IntfCounterDescInfo) {
  type.factory(intfCounterDescInfoFactory);
  KIRO_REFLECT(name, descEnum, row, regInfo);
}
KIRO_TYPE(IntfCounterRegDir) {
  type.factory(intfCounterRegDirFactory);
  KIRO_REFLECT(fapRegInfo);
}
KIRO_TYPE(NifCounterGroupInfo) {
  type.factory(nifCounterGroupInfoFactory);
  KIRO_REFLECT(descEnum, counterEnum, nifRegInfo);
}
KIRO_TYPE(IntfCounterRegInfo) {
  type.factory(intfCounterRegInfoFactory);
  KIRO_REFLECT(name, counterEnum, fieldEnum);
}
KIRO_TYPE(NbiIdentifier) {}
KIRO_TYPE(FapIntfCounterRegInfo) {
  type.factory(fapIntfCounterRegInfoFactory);
  KIRO_REFLECT(fapRevision, descInfo, gportDescInfo, cdmibDescInfo, nifInfo, egqInfo,
               initializePortCounterRegs, initializeGportCounterRegs, initializeCounterMems,
               initializeNifCounterRegs, initializeEgqCounterMems, maxTotalDescWidthPerIntf, doCleanup,
               initialized, handleInitialized);
}
KIRO_TYPE(EgqCounterMemInfo) {
  type.factory(egqCounterMemInfoFactory);
  KIRO_REFLECT(name, descEnum, counterEnum, row, fieldEnum);
}
KIRO_TYPE(NifCounterRegInfo) {
  type.factory(nifCounterRegInfoFactory);
  KIRO_REFLECT(name, id, fieldEnum);
}
KIRO_TYPE(NbiVariant) {}

}  // namespace Hardware::Zodo
