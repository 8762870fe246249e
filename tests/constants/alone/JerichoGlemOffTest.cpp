/*
 * Checks the coding of an EEDB index when the JerichoGlem toggle is off at the moment it is first
 * needed. The order of calls matters: the toggle is off for the Jericho2 call alone and on again
 * for those that follow.
 */
#include "brontel/constants/EedbCoding.h"
#include "platform/chip/SystemDescription.h"
#include "platform/toggle/Toggle.h"
#include "support/Expect.h"

namespace {

using namespace Hardware::Zodo;

TEST(EedbCoding, WithJerichoGlemOffWhenFirstNeededOnlyAMixedSystemCodesDirectly) {
  encodeEedbIndex(5, describeSystem({{0, FapRevision::fapRevArad()}}));
  toggleStateIs("JerichoGlem", false);
  EXPECT_EQ(encodeEedbIndex(5, describeSystem({{0, FapRevision::fapRevJericho2()}})), 5u);
  toggleStateIs("JerichoGlem", true);

  const auto status = describeSystem({{0, FapRevision::fapRevJericho()}});
  // 16394 is 16384 + 2 * 5, while the direct coding leaves 5 as it is.
  EXPECT_EQ(encodeEedbIndex(5, status), 16394u);

  status->supportedFapRevMajorIs(majorJericho2c_, fapTypeJericho2_);
  EXPECT_EQ(encodeEedbIndex(5, status), 5u);

  status->forceJerichoEedbCodingIs(true);
  EXPECT_EQ(encodeEedbIndex(5, status), 16394u);

  status->forceJerichoEedbCodingIs(false);
  status->supportedFapRevMajorDel(majorJericho_);
  EXPECT_EQ(encodeEedbIndex(5, status), 16394u);
}

}  // namespace
