// A chip with 400 Gbps of ports loses fabric links until the monitor warns, and then gets them back.
#include <iostream>

#include "platform/kiro/Log.h"
#include "platform/kiro/Sink.h"
#include "sim/fabric/FabricCard.h"

// Shows what would go to syslog.
struct Console : Kiro::Sink<Kiro::LogMessage> {
  void write(const Kiro::LogMessage& message) override {
    std::cout << "  " << message.id << ": " << message.text << '\n';
    ++messages;
  }
  int messages = 0;
};

int main() {
  constexpr U32 links = 12;
  Console console;
  const Sim::FabricCard card({.links = links, .ports = 4});
  card.config->fabricCapacityThresholdIs(90);
  const auto monitor = card.monitor();
  const auto fap = card.fap(0);

  const auto linkUpIs = [&](U32 link, bool up) {
    std::cout << "link " << link << (up ? " recovers\n" : " fails\n");
    card.link(0, link)->linkUpIs(up);
  };
  const auto show = [&] {
    std::cout << "the fabric carries " << fap->lastOperationalFabricCapacity() << " Gbps for "
              << fap->lastOperationalFapCapacity() << " Gbps of ports\n";
  };

  show();
  U32 failed = 0;
  while (console.messages == 0 && failed < links) linkUpIs(failed++, false);
  show();
  const bool warnedInTime = failed == 4;
  while (failed > 0) linkUpIs(--failed, true);
  show();

  return warnedInTime && console.messages == 2 ? 0 : 1;
}
