/*
 * Turns a due alarm into the reactor's timeEvent, and hands out one shared activity manager.
 */
#include "platform/kiro/Clock.h"

#include "platform/kiro/Immortal.h"

namespace Kiro {

void Clock::NotifieeConst::disconnect() {
  // Sets timeMin_ back too, so parked() holds once disconnected.
  timeMinIs(endOfTime);
  Reactor::disconnect();
}

void Clock::NotifieeConst::fire() {
  if (get()) onAttribute(timeEvent, nullptr);
}

Ptr<ActivityManagerConfig> activityManager() {
  struct Manager {
    Ptr<ActivityManagerConfig> config = make<ActivityManagerConfig>();
  };
  return immortal<Manager>().config;
}

}  // namespace Kiro
