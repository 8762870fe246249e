// How many entries and counters the queues take. The ingress ones follow the system limits.
#pragma once

#include "brontel/counters/model/CrpsCounters.h"

namespace Hardware::Zodo {

// One entry for what a virtual output queue admits and one for what it drops.
class CrpsCounters::IngressQueueCounters : public Kiro::Holder<IngressQueueCounters> {
 public:
  using Holder::Holder;
  // This gives 2 * 8 = 16 entries for a port and 2 * 4 = 8 for a subinterface port.
  KIRO_CONSTANTS((U32, entriesPerQueue, 2), (U32, queuesPerPort, 8), (U32, queuesPerSubIntfPort, 4),
                 (U32, entriesPerPort, entriesPerQueue() * queuesPerPort()),
                 (U32, entriesPerSubIntfPort, entriesPerQueue() * queuesPerSubIntfPort()));

  // Read from the system limits on each call, so the totals below follow the limits instead of
  // being fixed.
  static U32 numQueues();
  static U32 numEntries() { return entriesPerQueue() * numQueues(); }
  // Entries are numbered from 0. With no queues the unsigned subtraction wraps to the largest U32,
  // so check numEntries first where that can happen.
  static U32 maxEntry() { return numEntries() - 1; }
  static U32 queuesPerLocalPort();
  // Entries are not counters: an entry holds several values, as many as the ingress engine's
  // countersPerEntry says.
  static U32 countersPerPort() { return entriesPerPort() * ingressCrps().countersPerEntry(); }
  static U32 countersPerSubIntfPort() { return entriesPerSubIntfPort() * ingressCrps().countersPerEntry(); }
  static U32 countersPerLocalPort() {
    return entriesPerQueue() * queuesPerLocalPort() * ingressCrps().countersPerEntry();
  }
};

// Needs a single entry per queue, half of what IngressQueueCounters takes, but covers the same
// queues.
class CrpsCounters::IngressMaxQueueSizeCounters : public Kiro::Holder<IngressMaxQueueSizeCounters> {
 public:
  using Holder::Holder;
  KIRO_CONSTANTS((U32, entriesPerQueue, 1), (U32, entriesPerPort, 8));

  static U32 numQueues() { return IngressQueueCounters::numQueues(); }
  static U32 numEntries() { return entriesPerQueue() * numQueues(); }
  static U32 maxEntry() { return numEntries() - 1; }
};

// The queues of the egress traffic manager, which the Arad family lacks.
class CrpsCounters::EgressTmQueueCounters : public Kiro::Holder<EgressTmQueueCounters> {
 public:
  using Holder::Holder;
  // The derived sizes are 2 entries for a destination class, 2 * 2 = 4 for a traffic class and 2 *
  // 8 = 16 for a queue pair.
  KIRO_CONSTANTS((U32, entriesPerQueue, 2), (U32, queuesPerDestinationClass, 1), (U32, queuesPerTc, 2),
                 (U32, queuesPerQPair, 8),
                 (U32, entriesPerDestinationClass, entriesPerQueue() * queuesPerDestinationClass()),
                 (U32, entriesPerTc, entriesPerQueue() * queuesPerTc()),
                 (U32, entriesPerQPair, entriesPerQueue() * queuesPerQPair()));

  // The caller passes the port's own number of queue pairs; numQPairs gives the total for the
  // chip.
  static U32 queuesPerPort(U32 qPairs) { return queuesPerQPair() * qPairs; }
  static U32 numQPairs(FapRevMajor fapRevMajor);
  // Before Jericho2 this is 16 * 256 = 4096 entries, and from Jericho2 on 16 * 512 = 8192.
  static U32 numEntries(FapRevMajor fapRevMajor) { return entriesPerQPair() * numQPairs(fapRevMajor); }
  static U32 maxEntry(FapRevMajor fapRevMajor) { return numEntries(fapRevMajor) - 1; }
  static U32 countersPerTc() { return entriesPerTc() * egressTmCrps().countersPerEntry(); }
  // A port with 2 queue pairs has 2 * 16 = 32 entries, multiplied by the counters in an egress
  // entry.
  static U32 countersPerPort(U32 qPairs) {
    return entriesPerQPair() * qPairs * egressTmCrps().countersPerEntry();
  }
};

class CrpsCounters::EgressTmMtuCounters : public Kiro::Holder<EgressTmMtuCounters> {
 public:
  using Holder::Holder;
  KIRO_CONSTANTS((U32, entriesPerTc, 2), (U32, numEntries, 16), (U32, maxEntry, numEntries() - 1),
                 (U32, base, 3200));
};

}  // namespace Hardware::Zodo
