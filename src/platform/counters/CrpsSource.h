// One input of a chip's counter processors: a block of the chip, and which of its outputs.
//
//   constexpr CrpsSource ingressQueues{iqm_, 1};
//
// Any type and id are admitted here; a chip family's traits say which of them exist.
#pragma once

#include "platform/kiro/Enum.h"
#include "platform/kiro/Value.h"

namespace Hardware::Zodo::Counters {

// A type's name is part of the names of its segments in shared memory, so the literals cannot be renamed.
KIRO_ENUM(CrpsSourceType, none_, iqm_, egq_, egqTm_, epni_, irpp_, other_);

class CrpsSource : public Kiro::Value<CrpsSource> {
 public:
  constexpr CrpsSource() = default;
  constexpr CrpsSource(CrpsSourceType sourceType, U16 sourceId)
      : sourceType_(sourceType), sourceId_(sourceId) {
    validateSource();
  }
  CrpsSource(Kiro::TextIterator& at, Kiro::TextIterator end) {
    parseFields(at, end);
    validateSource();
  }

  constexpr CrpsSourceType sourceType() const { return sourceType_; }
  constexpr U16 sourceId() const { return sourceId_; }

  // Without a type there is no id either, so that there is only one way not to be allocated.
  constexpr void validateSource() {
    if (sourceType_ == none_) sourceId_ = 0;
  }

  static constexpr bool eachField(auto&& visit) {
    return visit("sourceType", &CrpsSource::sourceType_) && visit("sourceId", &CrpsSource::sourceId_);
  }

 private:
  CrpsSourceType sourceType_ = none_;
  U16 sourceId_ = 0;
};

inline constexpr CrpsSource notAllocated_;

}  // namespace Hardware::Zodo::Counters
