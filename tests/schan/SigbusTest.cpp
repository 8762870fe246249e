#include <unistd.h>

#include <filesystem>
#include <thread>

#include "FakeDescriptor.h"
#include "brontel/schan/BrontelPciProgrammer.h"
#include "brontel/schan/SigbusHandlerUtils.h"
#include "platform/kiro/Type.h"
#include "support/Capture.h"
#include "support/Expect.h"
#include "support/ScopedVariable.h"

// Takes the place of the C library's, so that a thread that lost the lock says so and does not wait.
extern "C" unsigned sleep(unsigned seconds) {
  std::fprintf(stderr, "slept %u\n", seconds);
  return 0;
}

namespace Hardware::Zodo {
namespace {

using testing::ElementsAre;
using testing::ExitedWithCode;
using Testing::FakeDescriptor;
using testing::HasSubstr;

void touchRemovedDevice() {
  Fru::PciHamImpl device;
  device.terminateOnHardwareRemovalIs(false);
  device.removedIs(true);
  device.write32(0, 0);
}

TEST(SigbusMarker, LiesInTheSimulationsRootOnlyInSimulation) {
  const std::string usual = "/var/run/.cleanOnRestart-fapAgent";
  {
    const Testing::ScopedVariable simulation("SIMULATION_VMID", "1");
    EXPECT_EQ(cleanupFileName("fapAgent"), usual);
  }
  const Testing::ScopedVariable root("FILESYSTEM_ROOT", "/tmp/sim");
  EXPECT_EQ(cleanupFileName("fapAgent"), usual);
  const Testing::ScopedVariable simulation("SIMULATION_VMID", "1");
  EXPECT_EQ(cleanupFileName("fapAgent"), "/tmp/sim/.cleanOnRestart-fapAgent");
}

struct SigbusGuard : testing::Test {
  ~SigbusGuard() override { std::filesystem::remove_all(root); }

  std::string root = testing::TempDir() + "sigbusXXXXXX";
  Testing::ScopedVariable rootVariable{"FILESYSTEM_ROOT", mkdtemp(root.data())};
  Testing::ScopedVariable simulation{"SIMULATION_VMID", "1"};
  std::string marker = root + "/.cleanOnRestart-agent";
};

TEST_F(SigbusGuard, LeavesTheMarkerThenRunsTheCallbackThenPrintsTheBacktrace) {
  const auto agent = [this] {
    installSigbusHandler("earlier",
                         [this] { std::fprintf(stderr, "marker: %d\n", std::filesystem::exists(marker)); });
    installSigbusHandler("agent");
    touchRemovedDevice();
  };
  EXPECT_EXIT(agent(), ExitedWithCode(0), HasSubstr("marker: 1\nExpected backtrace:\n"));
  EXPECT_EQ(std::filesystem::status(marker).permissions(), std::filesystem::perms(0600));

  std::filesystem::remove_all(root);
  EXPECT_EXIT((installSigbusHandler("agent"), touchRemovedDevice()), ExitedWithCode(0), "Expected backtrace");
}

TEST_F(SigbusGuard, WhoeverComesSecondWaitsAndExitsWithoutCleaningUp) {
  const auto faultSecond = [] {
    installSigbusHandler("agent");
    acquireSigbusHandlerLock();
    std::thread(touchRemovedDevice).join();
  };
  EXPECT_EXIT(faultSecond(), ExitedWithCode(0), testing::EndsWith("slept 10\n"));
  EXPECT_EXIT((installSigbusHandler("agent"), threadSafeExit()), ExitedWithCode(0),
              testing::Not(HasSubstr("slept")));
  EXPECT_FALSE(std::filesystem::exists(marker));
  EXPECT_EXIT((installSigbusHandler("agent", threadSafeExit), touchRemovedDevice()), ExitedWithCode(0),
              testing::EndsWith("slept 10\n"));
}

struct PciAccess : SigbusGuard {
  Kiro::Ptr<PciProgrammer> programmerOf(const Kiro::Ptr<Fru::PciHamImpl>& pci) {
    return pciProgrammerFactory("Fap0", FapRevision::fapRevJericho2(), pci);
  }

  Kiro::Ptr<Fru::PciHamImpl> device = Fru::pciHamImplFactory();
  Kiro::Ptr<PciProgrammer> programmer = programmerOf(device);
  FakeDescriptor reg{false, {0xc0ffee}};
};

TEST_F(PciAccess, ReachesTheRegisterOnlyWhileTheHardwareIsReady) {
  Testing::TraceCapture trace("PciProgrammer", 1 << 1 | 1 << 5);
  Kiro::call(programmer, "writeReg32", {"id", static_cast<AsicUtils::BcmAsicBase*>(&reg)});
  device->readyIs(false);
  programmer->readReg32("id", &reg);
  EXPECT_THAT(reg.words, ElementsAre(0));
  programmer->writeReg32("id", reg);
  EXPECT_EQ(device->reg(0x1000), 0xc0ffeeu);
  device->readyIs(true);
  programmer->readReg32("id", &reg);
  EXPECT_THAT(reg.words, ElementsAre(0xc0ffee));
  EXPECT_THAT(trace.take(),
              ElementsAre("Fap0: write id[0x00001000] = 0x00c0ffee",
                          "PciProgrammer::readReg32, switch: Fap0, reg: id, hardware not ready",
                          "PciProgrammer::writeReg32, switch: Fap0, reg: id, hardware not ready",
                          "Fap0: read id[0x00001000] = 0x00c0ffee"));
}

TEST_F(PciAccess, ABusErrorThrowsAndTheGuardIsBackHoweverAnAccessEnds) {
  struct Refusing : Fru::PciHamImpl {
    void write32(U32, U32) override { Kiro::throwRangeException("refused"); }
  };
  const auto attempt = [](const std::function<void()>& access) {
    try {
      access();
      std::fputs("done, ", stderr);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s, ", error.what());
    }
  };
  const auto agent = [&] {
    installSigbusHandler("agent", [this] { std::fprintf(stderr, "guard %x", device->reg(0x1000)); });
    device->removedIs(true);
    attempt([&] { programmer->writeReg32("id", reg); });
    attempt([&] { programmer->readReg32("id", &reg); });
    device->removedIs(false);
    attempt([&] { programmer->writeReg32("id", reg); });
    attempt([&] { programmerOf(Kiro::make<Refusing>())->writeReg32("id", reg); });
    touchRemovedDevice();
  };
  EXPECT_EXIT(agent(), ExitedWithCode(0),
              HasSubstr("Caught SIGBUS, Caught SIGBUS, done, refused, guard c0ffee"));
}

TEST_F(PciAccess, RefusesARegisterThatItCannotReach) {
  FakeDescriptor wide(false, {1, 2});
  EXPECT_ASSERTS(programmerOf(nullptr), "pciHamImpl()");
  EXPECT_ASSERTS(programmer->readReg32("id", nullptr), "reg");
  EXPECT_ASSERTS(programmer->readReg32("id", &wide), "reg->widthInBytes() == sizeof( U32 )");
  EXPECT_ASSERTS(programmer->readReg8("id", &reg), "reg->widthInBytes() == sizeof( U8 )");
  EXPECT_ASSERTS(programmer->writeReg16("id", reg), "reg.widthInBytes() == sizeof( U16 )");
  reg.onChip = false;
  EXPECT_STOPS(programmer->writeReg32("id", reg), "getSchanAddress");
}

}  // namespace
}  // namespace Hardware::Zodo
