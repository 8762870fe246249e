// One process counts, and an agent in another reads and clears what it counted.
//
//   example_ShareCounters             the whole story, with the writer as a child process
//   example_ShareCounters write DIR   only the writer, with shared memory under DIR
//   example_ShareCounters read DIR    only the agent, afterwards; it may have another word size
#include <cstdlib>
#include <iostream>

#include "brontel/counters/AclCounterAccessor.h"
#include "brontel/counters/VlanCommonCounters.h"
#include "platform/chip/SystemDescription.h"
#include "platform/fendle/RootPath.h"
#include "sim/counters/ChildProcess.h"
#include "sim/counters/TemporaryShmemRoot.h"

using namespace Hardware::Zodo;

namespace {

// Passes ACL rule, queue and VLAN counts from a writer to a reader through shared memory, and
// checks them there. Both sides build the same Process, differing in the access they ask for.
// publish() stores running totals for each core, and Agent reads the sums over all cores, either
// in full or since its last clear. Without arguments the writer runs twice, with the agent's read
// and clear in between.
constexpr FapId chip{0};
constexpr U32 cores = 2;
constexpr U32 entry = 7;
constexpr U64 packetBytes = 1500;
// This is more than 2^32, so a count cut to 32 bits on the way would make the check fail.
constexpr U64 firstPackets = 5'000'000'000;
constexpr Counters::CrpsSource ingressQueues{Counters::iqm_, 1};
constexpr auto feature = FlexCounters::AclIngress_;

// What the writer and the agent each set up for themselves.
struct Process {
  // The members are initialised before this body runs, so entityManager is ready. The directory
  // has to be mounted before getEntity() asks for it by the same name.
  explicit Process(Mem::Access access) {
    const auto tables = KiroSharedMem::getEntityManager(entityManager);
    tables->doMount("vlanCounters", "Hardware::Zodo::VlanCommonCountersDir", {false, access});
    vlans = tables->getEntity<VlanCommonCountersDir>("vlanCounters");
  }

  Kiro::Ptr<Status> status = describeSystem({{0, FapRevision::fapRevJericho()}});
  Kiro::Ptr<CounterEngineStatus> engine = counterEngineStatusFactory();
  Kiro::Ptr<Corvane::EntityManager> entityManager = Corvane::entityManagerFactory();
  Kiro::Ptr<ShmemAccessor> queues = shmemAccessorFactory(engine, status, ingressQueues, 1, true);
  Kiro::Ptr<VlanCommonCountersDir> vlans;
  VlanCommonCounterKey vlan{Bridging::VlanId(10), true};
};

// Publishes that each core has seen so many packets in all.
void publish(U64 packets) {
  const Process writer(Mem::Access::write);
  const auto rules = mountHelper(writer.entityManager, writer.status, directTcamMappedFeatureIdList(), chip,
                                 CrpsCounters::current, KiroWelk::writer_);
  for (U32 core = 0; core < cores; ++core) {
    // Counters lie core by core, and entry by entry within a core. If a core had 1000 counters and
    // an entry 2, entry 7 of core 1 would start at 1000 + 14 = 1014, with its packets there and
    // its bytes at 1015.
    const U32 offset = core * CrpsCounters::maxCountersPerCoreForFeature(writer.status, feature) +
                       entry * CrpsCounters::countersPerEntryForFeature(feature);
    rules->aclCounterIs(offset, AclCounter(packets));
    rules->aclCounterIs(offset + 1, AclCounter(packets * packetBytes));
    writer.queues->writeCounter(chip, LocalCoreId(core), entry, {packets, packets * packetBytes}, false);
  }
  // The VLAN counter's key has no core, so the writer stores the sum over the cores itself.
  writer.vlans->counterIs({writer.vlan, cores * packets, cores * packets * packetBytes});
  std::cout << "writer: each of " << cores << " cores has counted " << packets << " packets\n";
}

class Agent : Process {
 public:
  Agent() : Process(Mem::Access::read) { rules_->doMountFeatureMem(entityManager, {}, feature, 1, true); }

  // The VLAN count is checked only here and not in sees(), since clear() does not touch it and it
  // has no value since the clear.
  bool seesTotals(U64 packets) const {
    const VlanCommonCounterEntry counts = vlans->counter(vlan);
    return sees(packets, false) && show("VLAN 10 in all", {counts.packets(), counts.octets()}, packets);
  }
  bool seesSinceTheClear(U64 packets) const { return sees(packets, true); }

  void clear() const {
    rules_->clearCounters(chip, everyCore, feature, entry, 1);
    queues->clearCounters(chip, everyCore, entry, 1);
  }

 private:
  bool sees(U64 packets, bool sinceTheClear) const {
    const std::string when = sinceTheClear ? " since the clear" : " in all";
    return show("ACL rule" + when, rules_->readCounter(chip, everyCore, entry, feature, sinceTheClear),
                packets) &&
           show("queue" + when, queues->readCounter(chip, everyCore, entry, sinceTheClear), packets);
  }

  // With 21 packets per core, the two cores together must show 42 packets and 63000 bytes.
  static bool show(const std::string& what, CounterEntry seen, U64 packetsPerCore) {
    const bool right = seen == CounterEntry(cores * packetsPerCore, cores * packetsPerCore * packetBytes);
    std::cout << "agent: " << what << ": " << seen.packets() << " packets, " << seen.bytes() << " bytes"
              << (right ? "\n" : ", which is wrong\n");
    return right;
  }

  Kiro::Ptr<AclCounterAccessor> rules_ = aclCounterAccessorFactory("", engine, status);
};

bool readAndClear(const Agent& agent) {
  if (!agent.seesTotals(firstPackets)) return false;
  agent.clear();
  return true;
}

bool wholeStory() {
  // The root is declared first, so that it is in place before the agent mounts anything and
  // outlives the agent.
  const Sim::TemporaryShmemRoot root;
  const Agent agent;
  const auto writerRuns = [](U64 packets) { return Sim::ChildProcess([=] { publish(packets); }).succeeds(); };
  // The order matters. The second writer stores a total, not an increment, so only a clear between
  // the two writers leaves a difference of 21.
  return writerRuns(firstPackets) && readAndClear(agent) && writerRuns(firstPackets + 21) &&
         agent.seesSinceTheClear(21);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return wholeStory() ? 0 : 1;

  const std::string role = argv[1];
  if (argc != 3 || (role != "write" && role != "read")) {
    std::cerr << "usage: " << argv[0] << " [write DIR | read DIR]\n";
    return 2;
  }
  // The variable is set before the first Process is built, because that constructor already mounts
  // a directory.
  setenv(Fendle::rootVariable, argv[2], true);
  if (role == "write") {
    publish(firstPackets);
    return 0;
  }
  const Agent agent;
  // Nothing is written after the clear, so the difference must be 0.
  return readAndClear(agent) && agent.seesSinceTheClear(0) ? 0 : 1;
}
