// How the two sniff tables name their entries: TableIndex{sniff type, profile from 1 to 31}.
#pragma once

#include <span>

#include "brontel/schan/TableIndex.h"
#include "platform/chip/AppId.h"
#include "platform/chip/Fapmask.h"
#include "platform/chip/TrafficActions.h"

namespace Hardware::Zodo {

class ZodoSharedHwTable;

KIRO_ENUM(SnifType, snifTypeSnoop, snifTypeMirror, snifTypeSample, numSnifTypes);

// Of each type, with the profile 0 that is never used.
inline constexpr U32 snifProfilesPerType = 32;

// An entry as the tables' hooks get it, with the chips that it is written to.
class SnifActionIndex : public Kiro::Value<SnifActionIndex> {
 public:
  KIRO_VALUE(SnifActionIndex, (SnifType, snifType), (SnifProfile, snifProfile),
             (SchanAccel::Fapmask, fapMask));

  // Throws the range exception at an index that is no type and profile.
  static SnifActionIndex snifActionIndex(const TableIndex& index, const SchanAccel::Fapmask& fapmask);
  TableIndex tableIndex() const { return {snifType_, snifProfile_.value()}; }
};

// Profiles of one type that one application owns, both ends included.
class SnifHwTableOwnershipRange : public Kiro::Value<SnifHwTableOwnershipRange> {
 public:
  KIRO_VALUE(SnifHwTableOwnershipRange, (AppId, appId), (SnifType, type), (SnifProfile, profileFirst),
             (SnifProfile, profileLast));
  SnifHwTableOwnershipRange(U32 appId, SnifType type, U32 first, U32 last)
      : SnifHwTableOwnershipRange(AppId(appId), type, SnifProfile(first), SnifProfile(last)) {}
};

// Has the table manage the ranges of its application.
void manageOwnProfiles(ZodoSharedHwTable& table, std::span<const SnifHwTableOwnershipRange> ranges);

}  // namespace Hardware::Zodo
