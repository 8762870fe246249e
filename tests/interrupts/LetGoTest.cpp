// Each operation that traces and then goes on keeps what it uses alive, when the trace's sink lets go of
// the agent's last pointers to the state machines.
#include "InterruptFixture.h"
#include "support/LetGo.h"

namespace Zodo::Interrupts {
namespace {

struct Quiet : DeferredInterruptSm {
  using DeferredInterruptSm::DeferredInterruptSm;
  void handleInterrupt(const ZodoInterruptData&) override {}
};

struct LetGoTest;

struct Case {
  std::string name;
  std::string line;  // the start of the trace line whose sink lets go
  // Readies the machines, which may notify, before the sink exists; gives the call that is then made
  // through a plain pointer.
  std::function<std::function<void()>(LetGoTest&)> prepare;
  std::function<void(LetGoTest&)> check = [](LetGoTest&) {};
};

struct LetGoTest : InterruptFixture, testing::WithParamInterface<Case> {
  LetGoTest() {
    status->zodoInterruptIs("Fap1", fap);
    slice->chipInterruptIs(fap);
    handler = zodoHandlerSmFactory(status, agent, 10);
    deferred = Kiro::make<Quiet>(slice, agent, Kiro::activityManager()->clock());
    collection = handler->zodoInterruptDataCollection();
  }

  bool asserted(U32 id) const { return collection->zodoInterruptData({"Fap1", ZodoInterruptId(id)}); }

  Kiro::Ptr<ZodoInterruptStatus> status = Kiro::make<ZodoInterruptStatus>();
  Kiro::Ptr<SliceInterrupt> slice = Kiro::make<SliceInterrupt>();
  Kiro::Ptr<ZodoHandlerSm> handler;
  Kiro::Ptr<DeferredInterruptSm> deferred;
  Kiro::Ptr<ZodoInterruptDataCollection> collection;
};

TEST_P(LetGoTest, TheOperationGoesOnWithWhatItHolds) {
  const std::function<void()> call = GetParam().prepare(*this);
  Testing::LetGo drop("InterruptSm", GetParam().line, [&] {
    handler = nullptr;
    deferred = nullptr;
  });
  call();
  EXPECT_TRUE(drop.happened());
  GetParam().check(*this);
}

const Case cases[] = {
    {"ChipMachineAssertsAnInterrupt", "handleInterrupt Fap1",
     [](LetGoTest& test) {
       LetGoTest::fire(test.fap, 1);
       test.collection->zodoInterruptDataIs({"Fap1", ZodoInterruptId(1)}, false);
       InterruptSm* const sm = test.handler->interruptSm("Fap1").get();
       return [sm] { sm->handleInterrupt(ZodoInterruptId(1)); };
     },
     [](LetGoTest& test) { EXPECT_TRUE(test.asserted(1)); }},
    {"ReporterHearsAnAssertion", "handleInterrupt : Handling interrupt",
     [](LetGoTest& test) {
       QuietPeriodSm* const reporter = test.handler->quietPeriodSm().get();
       return [reporter] { reporter->handleInterrupt({"Fap1", ZodoInterruptId(1)}); };
     }},
    {"HandlerClears", "handleClearInterrupts",
     [](LetGoTest& test) {
       test.status->clearInterruptsIs(true);
       LetGoTest::fire(test.fap, 2);
       ZodoHandlerSm* const handler = test.handler.get();
       return [handler] { handler->handleClearInterrupts(); };
     },
     [](LetGoTest& test) { EXPECT_FALSE(test.asserted(2)); }},
    {"QueueFindsNothingToHandle", "handleInterrupts no more interrupt",
     [](LetGoTest& test) {
       DeferredInterruptSm* const sm = test.deferred.get();
       return [sm] { sm->handleInterrupts(); };
     }},
};

void PrintTo(const Case& test, std::ostream* out) { *out << test.name; }

INSTANTIATE_TEST_SUITE_P(EachOperation, LetGoTest, testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace Zodo::Interrupts
