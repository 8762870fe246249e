// Which chip a chip is: its family, its major revision and its stepping.
#pragma once

#include "platform/chip/ChipType.h"
#include "platform/kiro/Enum.h"
#include "platform/kiro/Value.h"

namespace Hardware::Zodo {

KIRO_ENUM(FapType, fapTypeUnknown_, fapTypeArad_, fapTypeJericho_, fapTypeJericho2_);

KIRO_ENUM(FapRevMajor, majorUnknown_, majorArad_, majorAradPlus_, majorJericho_, majorJerichoPlus_,
          majorQumranAx_, majorJericho2_, majorJericho2c_, majorJericho2cPlus_, majorQumran2a_);

class FapRevision : public Kiro::Value<FapRevision> {
 public:
  KIRO_VALUE(FapRevision, (FapRevMajor, fapRevMajor), (U8, stepping));
  explicit FapRevision(FapRevMajor major) : fapRevMajor_(major) {}

  static FapRevision fapRevArad() { return FapRevision(majorArad_); }
  static FapRevision fapRevAradPlus() { return FapRevision(majorAradPlus_); }
  static FapRevision fapRevJericho() { return FapRevision(majorJericho_); }
  static FapRevision fapRevJerichoPlus() { return FapRevision(majorJerichoPlus_); }
  static FapRevision fapRevQumranAx() { return FapRevision(majorQumranAx_); }
  static FapRevision fapRevJericho2() { return FapRevision(majorJericho2_); }
  static FapRevision fapRevJericho2c() { return FapRevision(majorJericho2c_); }
  static FapRevision fapRevJericho2cPlus() { return FapRevision(majorJericho2cPlus_); }
  static FapRevision fapRevQumran2a() { return FapRevision(majorQumran2a_); }

  FapRevision fapRevMajorOnly() const { return FapRevision(fapRevMajor_); }

  // Chip types do not rise with the major. A stepping beyond the last known one has that one's type.
  ChipType chipType() const;
  FapType fapType() const;

  // "Jericho2", or "Jericho2.1" for a later stepping.
  Kiro::String revString() const;
};

}  // namespace Hardware::Zodo
