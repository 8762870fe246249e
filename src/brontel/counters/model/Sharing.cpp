// Which features may count on one source, and the attributes that then serve them all.
#include <algorithm>

#include "brontel/counters/model/CrpsCounters.h"
#include "brontel/counters/model/CrpsTrace.h"

namespace Hardware::Zodo {
namespace {

using Counters::FeatureAttributes;
using FlexCounters::FeatureId;
using enum FlexCounters::FeatureId;

// Any two features of one group may share a source of its type.
struct Group {
  Counters::CrpsSourceType sourceType;
  std::initializer_list<FeatureId> features;

  bool has(FeatureId featureId) const { return std::ranges::find(features, featureId) != features.end(); }
};

// Sharing is not transitive. SubIntfIngress_ and VlanIngress_ go with both VlanTcIngress_ and
// SviIngress_, but those two may not share with each other, which is why the last two groups are
// kept apart. Merging them would allow that pair.
const Group groups[] = {
    {Counters::epni_, {NexthopEgress_, VtepEncap_, TunnelEgress_}},
    {Counters::epni_, {SubIntfEgress_, VlanEgress_}},
    {Counters::irpp_, {AclIngress_, AclEgressIpv6_}},
    {Counters::irpp_, {SubIntfIngress_, VlanIngress_, VlanTcIngress_}},
    {Counters::irpp_, {SubIntfIngress_, SviIngress_, VlanIngress_}},
};

bool isAcl(FeatureId featureId) { return featureId == AclIngress_ || featureId == AclEgressIpv6_; }

// The two ACL features qualify by themselves; policy-based routing and tap aggregation do so only
// when their attributes mark them as shared.
bool countsWithAcls(FeatureId featureId, const FeatureAttributes& attributes) {
  return isAcl(featureId) || (featureId == PbrIngress_ && attributes.pbrShared()) ||
         (featureId == TapAggIngress_ && attributes.tapAggShared());
}

}  // namespace

// Returns true when the new feature may not join the source already in use. The tests run from
// cheap general rules to specific permissions, and a pair on an epni_ or irpp_ source that no rule
// permits is a conflict.
bool CrpsCounters::isConflictingCrpsFeature(const CrpsSource& crpsSourceInUse,
                                            const CrpsSource& newCrpsSource, FeatureId featureIdInUse,
                                            const FeatureAttributes& featureAttrInUse, FeatureId newFeatureId,
                                            const FeatureAttributes& newFeatureAttr) {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " crpsSourceInUse ", crpsSourceInUse, " newCrpsSource ",
             newCrpsSource, " featureIdInUse ", featureIdInUse, " featureAttrInUse ", featureAttrInUse,
             " newFeatureId ", newFeatureId, " newFeatureAttr ", newFeatureAttr);
  if (featureIdInUse == newFeatureId || crpsSourceInUse != newCrpsSource) return false;
  // Group size comes before the permissions because features on one source use the same group
  // size, and supersetAttributeForFeature asserts it.
  if (featureAttrInUse.groupSize() != newFeatureAttr.groupSize()) return true;

  const Counters::CrpsSourceType type = newCrpsSource.sourceType();
  // On other source types, equal group sizes are enough.
  if (type != Counters::epni_ && type != Counters::irpp_) return false;
  for (const Group& group : groups) {
    if (group.sourceType == type && group.has(featureIdInUse) && group.has(newFeatureId)) return false;
  }
  // Catches pairs that no group can list because they depend on attributes, such as AclIngress_
  // with PbrIngress_ when pbrShared is set. With the flag clear, that pair conflicts.
  if (type == Counters::irpp_ && countsWithAcls(featureIdInUse, featureAttrInUse) &&
      countsWithAcls(newFeatureId, newFeatureAttr)) {
    KIRO_TRACE(crpsTraceHandle, 9, __func__, " featureIdInUse: ", featureIdInUse,
               " featureAttrInUse: ", featureAttrInUse, " newFeatureId: ", newFeatureId,
               " newFeatureAttr: ", newFeatureAttr);
    return false;
  }
  return true;
}

// The feature default wins over a specific mode from either side; two specific modes must be
// equal. Features other than the two ACL ones have to pass the default for their own mode, while
// the base mode is not held to that.
FeatureAttributes::CountMode CrpsCounters::supersetCountModeForFeature(
    FeatureId featureId, FeatureAttributes::CountMode featureCountMode,
    FeatureAttributes::CountMode baseFeatureCountMode) const {
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " featureId ", featureId, " featureCountMode ", featureCountMode,
             " baseFeatureCountMode ", baseFeatureCountMode);
  constexpr auto featureDefault = FeatureAttributes::countModeFeatureDefault();
  KIRO_ASSERT_AS(isAcl(featureId) || featureCountMode == featureDefault,
                 "featureId == FlexCounters::FeatureId::AclIngress_ || "
                 "featureId == FlexCounters::FeatureId::AclEgressIpv6_ || "
                 "( featureCountMode == Counters::FeatureAttributes::countModeFeatureDefault() )");
  if (featureCountMode == featureDefault || baseFeatureCountMode == featureDefault) return featureDefault;
  KIRO_VERIFY_AS(featureCountMode == baseFeatureCountMode, "false", "Unexpected count mode combination ",
                 " featureId ", featureId, " featureCountMode ", featureCountMode, " baseFeatureCountMode ",
                 baseFeatureCountMode);
  return featureCountMode;
}

// Merges one feature's attributes into those gathered so far. A shared flag set on either side
// stays set, so repeated merging never loses one.
FeatureAttributes CrpsCounters::supersetAttributeForFeature(FeatureId featureId,
                                                            const FeatureAttributes& featureAttr,
                                                            const FeatureAttributes& baseFeatureAttr) const {
  const Hold self(*this);
  KIRO_TRACE(crpsTraceHandle, 8, __func__, " featureId ", featureId, " featureAttr ", featureAttr,
             " baseFeatureAttr ", baseFeatureAttr);
  const auto countMode =
      supersetCountModeForFeature(featureId, featureAttr.countMode(), baseFeatureAttr.countMode());
  // Only the new feature's flags are tied to its id. The base may carry flags merged in from
  // another feature, so the same check on it would fail for valid combinations.
  if (featureAttr.pbrShared()) KIRO_ASSERT(featureId == FlexCounters::FeatureId::PbrIngress_);
  if (featureAttr.tapAggShared()) KIRO_ASSERT(featureId == FlexCounters::FeatureId::TapAggIngress_);
  KIRO_ASSERT(baseFeatureAttr.groupSize() == featureAttr.groupSize());
  return {countMode, featureAttr.pbrShared() || baseFeatureAttr.pbrShared(),
          featureAttr.tapAggShared() || baseFeatureAttr.tapAggShared(), featureAttr.groupSize()};
}

}  // namespace Hardware::Zodo
