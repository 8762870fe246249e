// What the cmdlets of the shared tables have in common. Each writes one entry of one memory:
//
//   EntryWrite<SnoopActProbabilityTable> write(msg, chipType);
//   KIRO_ASSERT(write.locate(0, coreId, entry, 0));
//   table->setFields(write.entry(), chipType, write.length());
//   write.finish(*this);
#pragma once

#include <atomic>

#include "brontel/regmodel/Definition.h"
#include "brontel/schan/ZodoSchanAccel.h"
#include "platform/asicutils/AsicBase.h"

namespace Hardware::Zodo {

// Goes to every core of the Jericho2 and Jericho2c chips in its mask.
class TableCmdlet : public ZodoSchanCmdlet {
 public:
  Kiro::Ptr<const FapMaskTypeList> fapMaskTypesList() const override;

 protected:
  TableCmdlet(const SchanAccel::Fapmask& fapmask, const Status::PtrConst& zodoStatus);

  // For the trace of fillSchanCmdlet().
  static Kiro::String describeFill(const SchanAccel::SchanCmdletBuf* msg, ChipType chipType, U8 coreId);
};

// A message that writes one entry of Memory, a descriptor class. It starts as zeros.
template <class Memory>
class EntryWrite {
 public:
  // Of the whole message.
  static U32 words(ChipType chipType) { return SchanAccel::schan_xmsg_t::wordsBeforeData + width(chipType); }

  EntryWrite(SchanAccel::SchanCmdletBuf* slot, ChipType chipType)
      : message_(slot->message), chipType_(chipType), length_(width(chipType) * sizeof(U32)) {
    message_.clear();
  }

  Kiro::BytePtr entry() const { return message_.data; }
  U32 length() const { return length_; }
  Memory descriptor() const { return Memory(chipType_, entry(), U16(length_), false, 0); }

  // False if the chip type or the variant lacks the memory. The usual case is found inline; any other is
  // the descriptor's, which traces and refuses in its own name.
  [[nodiscard]] bool locate(U8 variant, U8 coreId, U32 tableEntry, U32 arrayIndex) {
    RegModel::Target target;
    if (variant == 0 && Memory::definition.plainCoreTarget(chipType_, coreId, tableEntry, U16(arrayIndex),
                                                           target)) [[likely]] {
      address_ = target.address;
      acctype_ = target.acctype;
      dstblk_ = target.dstblk;
      return true;
    }
    return Memory::getSchanAddress(chipType_, variant, address_, acctype_, dstblk_, coreId, tableEntry,
                                   U16(arrayIndex));
  }

  void finish(const SchanAccel::SchanCmd& cmdlet) const {
    cmdlet.fillCmdletHeader(&message_, SchanAccel::opcodeWriteMemory, acctype_, dstblk_, length_);
    message_.address.set(address_);
  }

 private:
  // The memory's width on variant 0, in words, which each message asks twice. The descriptor tells it, or
  // refuses, until it has told it once.
  static U16 width(ChipType chipType) {
    static constinit std::atomic<U16> known[AsicUtils::chipTypeLimit] = {};
    if (U32(chipType) >= std::size(known)) return Memory::tableWidth(chipType, 0);
    U16 words = known[chipType].load(std::memory_order_relaxed);
    if (words == 0) known[chipType].store(words = Memory::tableWidth(chipType, 0), std::memory_order_relaxed);
    return words;
  }

  SchanAccel::schan_xmsg_t& message_;
  ChipType chipType_;
  U32 length_;
  U32 address_ = 0;
  U8 acctype_ = 0;
  U8 dstblk_ = 0;
};

}  // namespace Hardware::Zodo
