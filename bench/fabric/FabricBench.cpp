// What a flap costs must not grow with the system. One link or port of each chip flaps, chip after chip, so
// that a cost that depends on the chip's place shows too. Going round every link would measure the cache.
#include <vector>

#include "sim/fabric/FabricCard.h"
#include "support/Compare.h"

namespace {

constexpr U32 links = 36;
constexpr U32 ports = 12;

// `find` gives one of a chip's `count` elements, and `upIs` takes it down or up.
template <class Find, class UpIs>
Bench::Function flaps(U32 faps, U32 count, Find find, UpIs upIs) {
  return [=](benchmark::State& state) {
    const Sim::FabricCard card({.faps = faps, .links = links, .ports = ports});
    const auto monitor = card.monitor();
    std::vector<decltype((card.*find)(0, 0))> elements;
    for (U32 fap = 0; fap < faps; ++fap) elements.push_back((card.*find)(fap, fap % count));
    size_t next = 0;
    for (auto _ : state) {
      upIs(*elements[next], false);
      upIs(*elements[next], true);
      if (++next == elements.size()) next = 0;
    }
    // The monitor's end makes a full pass for each isolation reactor, which is not what is measured.
    monitor->cellStatusDel();
  };
}

Bench::Function linkFlaps(U32 faps) {
  return flaps(faps, links, &Sim::FabricCard::link, [](auto& link, bool up) { link.linkUpIs(up); });
}

Bench::Function intfFlaps(U32 faps) {
  return flaps(faps, ports, &Sim::FabricCard::port, [](auto& port, bool up) {
    port.operStatusIs(up ? Interface::operStatusUp_ : Interface::operStatusDown_);
  });
}

const Bench::Compare linkFlap("fabric/link flap, 128 chips to 2", 2, linkFlaps(128), linkFlaps(2));
const Bench::Compare intfFlap("fabric/interface flap, 128 chips to 2", 2, intfFlaps(128), intfFlaps(2));

}  // namespace
