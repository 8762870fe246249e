#include "platform/chip/FapRevision.h"

#include <algorithm>

#include "platform/kiro/Reflect.h"

namespace Hardware::Zodo {
namespace {

struct Major {
  const char* name;
  FapType fapType;
  ChipType chipType;
  U8 lastStepping;
};

// By FapRevMajor.
constexpr Major majors[] = {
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

const Major& factsOf(FapRevMajor major) { return majors[major < std::size(majors) ? major : majorUnknown_]; }

}  // namespace

ChipType FapRevision::chipType() const {
  const Major& major = factsOf(fapRevMajor_);
  return ChipType(major.chipType + std::min(stepping_, major.lastStepping));
}

FapType FapRevision::fapType() const { return factsOf(fapRevMajor_).fapType; }

Kiro::String FapRevision::revString() const {
  const char* name = factsOf(fapRevMajor_).name;
  return stepping_ == 0 ? name : Kiro::concat(name, '.', stepping_);
}

KIRO_TYPE(FapType) {}
KIRO_TYPE(FapRevMajor) {}
KIRO_TYPE(FapRevision) {
  type.constructor<FapRevMajor>();
  KIRO_REFLECT(fapRevMajorOnly, chipType, fapType, revString, fapRevArad, fapRevAradPlus, fapRevJericho,
               fapRevJerichoPlus, fapRevQumranAx, fapRevJericho2, fapRevJericho2c, fapRevJericho2cPlus,
               fapRevQumran2a);
}

}  // namespace Hardware::Zodo
