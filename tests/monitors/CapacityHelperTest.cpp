#include "brontel/monitors/ZodoCapacityHelper.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"
#include "support/Hearing.h"

namespace Hardware::Capacity {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Zodo::FapId;

struct Poller : CapacityHelper {
  using CapacityHelper::CapacityHelper;

  void handleInitializedChanged() override { hear("initialized"); }
  void initCapacityTableFeatureMaps() override { hear("features"); }
  void updateCapacityTable() override { hear(Kiro::concat("table at ", Kiro::System::currentTime())); }
  void updateHwResourceUtilization() override { hear("utilization"); }
  void handleFapRemoved(const Kiro::String& fapName) override { hear(fapName); }

  std::function<void(const std::string&)> hear;
};

struct CapacityHelperTest : testing::Test, Testing::Hearing {
  CapacityHelperTest() {
    status->portMapValidIs(true);
    poller->pollingIntervalIs(4);
    poller->hear = [this](const std::string& hook) {
      log.push_back(hook);
      if (atNextHook) std::exchange(atNextHook, nullptr)();
    };
  }

  void lose(U32 fapId) { status->fapNameIs(FapId(fapId), Kiro::concat("Fap", fapId)); }
  std::vector<std::string> nextVersion() {
    status->portMapVersionInc();
    return heard();
  }

  Kiro::Ptr<Zodo::Status> status = Zodo::statusFactory();
  Kiro::Ptr<TrimoCapacity::TableCapacity> table = Kiro::make<TrimoCapacity::TableCapacity>();
  Kiro::Ptr<Poller> poller = Kiro::make<Poller>(table, Kiro::activityManager()->clock(), status);
  std::function<void()> atNextHook;
};

TEST_F(CapacityHelperTest, PollsOnceStartedAndKeepsItsBeatWithoutAValidPortMap) {
  EXPECT_THAT(heardWithin(100), IsEmpty());
  poller->handleInitialized();
  EXPECT_THAT(heardWithin(5), ElementsAre("initialized", "features", "table at 104", "utilization"));

  status->portMapValidIs(false);
  EXPECT_THAT(heardWithin(8), IsEmpty());
  status->portMapValidIs(true);
  poller->zodoSystemStatusDel();
  poller->handlePortMapVersion();
  EXPECT_THAT(heardWithin(8), IsEmpty());
  poller->zodoSystemStatusIs(status);
  EXPECT_THAT(heardWithin(4), ElementsAre("table at 124", "utilization"));
}

TEST_F(CapacityHelperTest, ReportsMissingChipsInOrderAtEveryValidVersionAndOnRebinding) {
  for (const U32 fapId : {10, 3, 0}) lose(fapId);
  status->fapNameToIdIs("Fap3", FapId(3));
  EXPECT_THAT(nextVersion(), ElementsAre("Fap0", "Fap10"));
  EXPECT_THAT(nextVersion(), ElementsAre("Fap0", "Fap10"));
  poller->zodoSystemStatusIs(poller->zodoSystemStatusDel());
  EXPECT_THAT(heardWithin(0), ElementsAre("Fap0", "Fap10"));
  status->portMapValidIs(false);
  EXPECT_THAT(nextVersion(), IsEmpty());
}

TEST_F(CapacityHelperTest, TheWalkResumesAboveTheChipJustReportedWhateverTheHookChanged) {
  for (const U32 fapId : {2, 4, 6}) lose(fapId);
  atNextHook = [&] {
    status->fapNameDel(FapId(2));
    status->fapNameDel(FapId(4));
    lose(1);
    lose(3);
  };
  EXPECT_THAT(nextVersion(), ElementsAre("Fap2", "Fap3", "Fap6"));

  atNextHook = [&] { poller->zodoSystemStatusDel(); };
  EXPECT_THAT(nextVersion(), ElementsAre("Fap1"));
}

TEST_F(CapacityHelperTest, AHookMayDropThePoller) {
  atNextHook = [&] { poller = nullptr; };
  poller->handleInitialized();
  EXPECT_THAT(heardWithin(100), ElementsAre("initialized", "features"));
}

TEST_F(CapacityHelperTest, TracesEachStepAndStopsAtAMissingChipWithoutASubclass) {
  Testing::TraceCapture traces("ZodoCapacityHelper");
  lose(5);
  poller->handleInitialized();
  time.advance(4);
  nextVersion();
  std::vector<std::string> lines;
  for (const auto& line : traces.records()) lines.push_back(Kiro::concat(line.level, ' ', line.text));
  EXPECT_THAT(lines, ElementsAre("2 handleInitialized", "8 handleClock", "2 handlePortMapVersion",
                                 "2  Removed fap::fapName: Fap5"));

  const auto bare = CapacityHelper::CapacityHelperIs(table, nullptr, status);
  EXPECT_ASSERTS(nextVersion(), "0");
}

TEST_F(CapacityHelperTest, TheSharedNamesAndTheTableCanBeReachedByName) {
  const auto constant = [](const char* holder, const char* name) {
    return Kiro::Type::named(Kiro::concat("Hardware::Capacity::", holder)).call(name).as<Kiro::String>();
  };
  const TrimoCapacity::TableKey key(constant("CapacitySharedTableNames", "lemRoutes"),
                                    constant("CapacitySharedFeatureStrs", "v6Mroutes"), "Fap0");
  Kiro::call(poller, "updateCapacityEntry", {key, 1, 2, 3, 4});
  EXPECT_EQ(table->entry({"Routing", "V6Mroutes", "Fap0"}), TrimoCapacity::TableUsage(1, 2, 3, 4));
  EXPECT_EQ(CapacitySharedFeatureStrs::none(), "");
  EXPECT_EQ(CapacitySharedTableNames(), CapacitySharedTableNames());
  EXPECT_EQ(Kiro::textForm(CapacitySharedFeatureStrs()), "");
  const std::string stats =
      "Value('Hardware::Capacity::BankUsageStats', ** {'committed': 1, 'available': 2})";
  EXPECT_EQ(Kiro::textForm(BankUsageStats(1, 2)), stats);
  EXPECT_EQ(Kiro::parse<BankUsageStats>(stats), BankUsageStats(1, 2));
}

}  // namespace
}  // namespace Hardware::Capacity
