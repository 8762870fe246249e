// Which chip a chip is: its family, its major revision and its stepping.
#pragma once

#include <algorithm>
#include <iterator>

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
  // Inline, as a cmdlet asks it for every message that it fills.
  ChipType chipType() const {
    const Major& major = factsOf(fapRevMajor_);
    return ChipType(major.chipType + std::min(stepping_, major.lastStepping));
  }
  FapType fapType() const { return factsOf(fapRevMajor_).fapType; }

  // "Jericho2", or "Jericho2.1" for a later stepping.
  Kiro::String revString() const;

 private:
  struct Major {
    const char* name;
    FapType fapType;
    ChipType chipType;
    U8 lastStepping;
  };

  // By FapRevMajor; an unknown major has the facts of majorUnknown_.
  static constexpr Major majors[] = {
      {"Unknown", fapTypeUnknown_, chipTypeUnknown, 0},
      {"Arad", fapTypeArad_, chipTypeArad, 0},
      {"AradPlus", fapTypeArad_, chipTypeAradPlus, 0},
      {"Jericho", fapTypeJericho_, chipTypeJericho, 1},
      {"JerichoPlus", fapTypeJericho_, chipTypeJerichoPlus, 0},
      {"QumranAx", fapTypeJericho_, chipTypeQumranAx, 1},
      {"Jericho2", fapTypeJericho2_, chipTypeJericho2, 3},
      {"Jericho2c", fapTypeJericho2_, chipTypeJericho2c, 0},
      {"Jericho2cPlus", fapTypeJericho2_, chipTypeJericho2cPlus, 0},
      {"Qumran2a", fapTypeJericho2_, chipTypeQumran2a, 1},
  };

  static const Major& factsOf(FapRevMajor major) {
    return majors[major < std::size(majors) ? major : majorUnknown_];
  }
};

}  // namespace Hardware::Zodo
