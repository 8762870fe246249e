/*
 * Drives an allocator over the numbers 3 to 6, both ends included, through takes, releases, range
 * changes and a rest time. takeAll empties it until getNumber answers -1, so a later takeAll shows
 * what became free in between.
 */
#include "platform/nesk/NumAllocator.h"

#include "support/Expect.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct NumAllocatorTest : testing::Test {
  std::vector<S64> takeAll() {
    std::vector<S64> numbers;
    for (S64 number; (number = allocator->getNumber()) != -1;) numbers.push_back(number);
    return numbers;
  }

  Kiro::Ptr<Nesk::NumAllocatorConfig> config = Kiro::make<Nesk::NumAllocatorConfig>(Nesk::Range{3, 6});
  Kiro::Ptr<Nesk::NumAllocator> allocator = Nesk::NumAllocator::NumAllocatorIs(
      config, Kiro::make<Nesk::NumAllocatorStatus>(), Kiro::activityManager()->clock());
};

TEST_F(NumAllocatorTest, HandsEachNumberOutOnceAndTakesBackOnlyWhatIsOut) {
  allocator->releaseNumber(5);
  EXPECT_THAT(takeAll(), ElementsAre(3, 4, 5, 6));
  // Only the first 5 and the 3 count: the second 5 is already back, and 9 and -1 were never out.
  // That leaves 4 and 6 in use.
  for (const S64 number : {5, 5, 9, -1, 3}) allocator->releaseNumber(number);
  EXPECT_EQ(allocator->status()->numbersInUse(), 2u);
  EXPECT_THAT(takeAll(), ElementsAre(5, 3));
}

TEST_F(NumAllocatorTest, ANewRangeKeepsTheNumbersThatAreOut) {
  takeAll();
  allocator->releaseNumber(3);
  allocator->releaseNumber(5);
  // 4 and 6 are still out and 3 falls below the new range, so only 5 and 7 are free.
  config->rangeIs({4, 7});
  EXPECT_THAT(takeAll(), ElementsAre(5, 7));
  allocator->releaseNumber(7);
  config->rangeIs({2, 5});
  EXPECT_THAT(takeAll(), ElementsAre(2, 3));
  EXPECT_THROWS(config->rangeIs({-1, 5}), Kiro::RangeException, "< 0 not allowed");
}

TEST_F(NumAllocatorTest, AReleasedNumberRestsForTheExpiryTime) {
  Kiro::ManualTime time;
  config->expiryTimeIs(10);
  takeAll();
  allocator->releaseNumber(4);
  time.advance(9);
  EXPECT_THAT(takeAll(), IsEmpty());
  time.advance(1);
  EXPECT_THAT(takeAll(), ElementsAre(4));
}

}  // namespace
