/*
 * Checks where each feature's range of global outlif indices begins, for one chip or for the
 * system as a whole. The layout differs between Jericho and Jericho2, and some bases move with the
 * number of RACL labels in the status. The last two tests use inputs with two faults at once to
 * fix the order in which they are reported.
 */
#include "brontel/constants/BrontelOutlifUtils.h"
#include "platform/chip/SystemDescription.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;

constexpr FapId jericho2(0), jericho(1), absent(2), wholeSystem(2046);

class GlobalOutlif : public testing::Test {
 protected:
  void raclLabelsAre(U32 min, U32 max) {
    status->minEgressRaclLabelIs(min);
    status->maxEgressRaclLabelIs(max);
  }
  U32 base(FapId fapId, OutlifAppId appId) const { return globalOutlifIndex(status, fapId, appId); }

  const Kiro::Ptr<Status> status =
      describeSystem({{0, FapRevision::fapRevJericho2()}, {1, FapRevision::fapRevJericho()}});
};

TEST_F(GlobalOutlif, EachChipHasItsFamilysBases) {
  // Labels 100 to 163 are 64, which puts Jericho2's TapAgg at 8206 + 64 = 8270. A chip that is not
  // in the system gets the same L3 base as Jericho, 20494.
  raclLabelsAre(100, 163);
  const struct {
    FapId fapId;
    OutlifAppId appId;
    U32 expected;
  } cases[] = {
      {jericho2, outlifAppIdTunnel_, 8192},     {jericho2, outlifAppIdRacl_, 8206},
      {jericho2, outlifAppIdTapAgg_, 8270},     {jericho2, outlifAppIdL2SubIntf_, 16384},
      {jericho2, outlifAppIdL3Unicast_, 20480}, {jericho, outlifAppIdL2SubIntf_, 16384},
      {jericho, outlifAppIdTunnel_, 20480},     {jericho, outlifAppIdL3Unicast_, 20494},
      {absent, outlifAppIdL3Unicast_, 20494},
  };
  for (const auto& [fapId, appId, expected] : cases)
    EXPECT_EQ(base(fapId, appId), expected) << fapId << ' ' << appId;
}

TEST_F(GlobalOutlif, TheWholeSystemFollowsItsOldestRevision) {
  const auto tunnelBaseWith = [&](const std::vector<FapRevMajor>& majors) {
    // The set would otherwise keep the majors of the previous call, and one old revision is enough
    // to change the answer.
    status->supportedFapRevMajorDelAll();
    for (const FapRevMajor major : majors)
      status->supportedFapRevMajorIs(major, FapRevision(major).fapType());
    return base(wholeSystem, outlifAppIdTunnel_);
  };
  // With no revision listed the answer is the older layout, 20480.
  EXPECT_EQ(tunnelBaseWith({}), 20480u);
  EXPECT_EQ(tunnelBaseWith({majorArad_, majorQumran2a_}), 20480u);
  EXPECT_EQ(tunnelBaseWith({majorQumranAx_, majorJericho2_}), 20480u);
  EXPECT_EQ(tunnelBaseWith({majorJericho2_}), 8192u);
  EXPECT_EQ(tunnelBaseWith({majorJericho2c_, majorQumran2a_}), 8192u);
  EXPECT_STOPS(tunnelBaseWith({majorJericho2cPlus_}), "Unsupported platform for global outlif index mapping");
}

TEST_F(GlobalOutlif, Jericho2ChecksTheFeatureAndThenTheLabels) {
  // 4081 labels put TapAgg at 8206 + 4081 = 12287. One more is refused, even when the question is
  // about tunnels, whose base does not depend on the labels.
  raclLabelsAre(20000, 24080);
  EXPECT_EQ(base(jericho2, outlifAppIdTapAgg_), 12287u);
  raclLabelsAre(20000, 24081);
  EXPECT_ASSERTS(base(jericho2, outlifAppIdTunnel_),
                 "baseIndex < EedbConstants::jerichoModeGlobalOutlifStart()");
  // The labels are still one too many, yet the message is about the feature, so that is checked
  // first.
  EXPECT_STOPS(base(jericho2, OutlifAppId(5)),
               "L2SubIntf_ ) ) && \"Feature does not use global outlif allocation\"");
}

TEST_F(GlobalOutlif, JerichoChecksTheLabelsAndThenTheFeature) {
  // 16383 is the highest label that passes, which leaves the feature as the reason for stopping.
  raclLabelsAre(0, 16383);
  for (const OutlifAppId appId : {outlifAppIdRacl_, outlifAppIdTapAgg_}) {
    EXPECT_STOPS(base(jericho, appId), "L3Unicast_ ) ) && \"Feature does not use global outlif allocation\"");
  }
  // Now both the label and the feature are unacceptable, and the label is what gets reported.
  raclLabelsAre(16384, 16384);
  EXPECT_ASSERTS(base(jericho, outlifAppIdRacl_),
                 "zodoStatus->maxEgressRaclLabel() < EedbConstants::jerichoModeGlobalOutlifStart()");
}

}  // namespace
