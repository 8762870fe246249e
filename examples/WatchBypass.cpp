// The smallest agent: it watches the bypass switch, and turns it off again a minute after it went on.
#include <iostream>

#include "brontel/schan/BypassHardware.h"
#include "platform/kiro/Clock.h"
#include "platform/kiro/Type.h"

using Hardware::Zodo::BypassHardware;

// Reports each change of the bypass switch and keeps an alarm that turns it off. When the switch
// goes on, handleEnabled() sets the alarm; when the alarm fires, it turns the switch off, which
// comes back through the same handler and puts the alarm out of reach.
class BypassGuard : public Kiro::PtrInterface {
 public:
  explicit BypassGuard(const Kiro::Ptr<BypassHardware>& bypass) : bypass_(*this, bypass) {
    bypass_.on(&BypassHardware::enabledAttr, &BypassGuard::handleEnabled);
    clock_.onTime([this] { bypass_->enabledIs(false); });
  }

  KIRO_INPUT(BypassHardware, bypass);
  KIRO_COUNTER(U32, changesSeen);

 private:
  void handleEnabled() {
    const Kiro::Seconds now = Kiro::System::currentTime();
    std::cout << "at " << now << " s the bypass went " << (bypass_->enabled() ? "on" : "off") << '\n';
    // A switch that goes on at 0 s gets its alarm at 60 s; endOfTime stands for no alarm.
    clock_.timeMinIs(bypass_->enabled() ? now + 60 : Kiro::endOfTime);
    changesSeenInc();
  }

  Kiro::Clock::NotifieeConst clock_{*this, Kiro::activityManager()->clock()};
};

int main() {
  Kiro::ManualTime time(0);
  const auto bypass = Hardware::Zodo::bypassHardwareFactory();
  const auto guard = Kiro::make<BypassGuard>(bypass);

  std::cout << "switching the bypass on twice, the second time by name\n";
  bypass->enabledIs(true);
  // The switch is already on, so this counts as no change: the expected 2 are one on and one off.
  Kiro::set(bypass, "enabled", {true});
  time.advance(300);

  return guard->changesSeen() == 2 && !bypass->enabled() ? 0 : 1;
}
