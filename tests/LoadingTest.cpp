// Loads the library as a scripting host would, uses it by name alone, and exits with it still in use.
#include <dlfcn.h>

#include "platform/kiro/Assert.h"
#include "platform/kiro/Type.h"

int main(int argc, char** argv) {
  KIRO_ASSERT(argc == 2);
  const char* const bypassType = "Hardware::Zodo::BypassHardware";
  KIRO_ASSERT(!Kiro::Type::find(bypassType));
  KIRO_CHECK(dlopen(argv[1], RTLD_NOW | RTLD_LOCAL), dlerror());

  const Kiro::Any bypass = Kiro::Type::named(bypassType).construct();
  Kiro::set(bypass, "enabled", {true});
  KIRO_ASSERT(Kiro::get(bypass, "enabled").as<bool>());

  // These leave descriptors and a process-wide cache behind for the exit to deal with.
  const Kiro::Any jericho2 = Kiro::Type::named("Hardware::Zodo::FapRevision").call("fapRevJericho2");
  const Kiro::Any counters = Kiro::Type::named("Hardware::Zodo::FapIntfCounterRegInfo").construct({jericho2});
  KIRO_ASSERT(Kiro::call(counters, "cdmibDescInfos").as<U32>() != 0);
  const Kiro::Any traits = Kiro::Type::named("Hardware::Zodo::CrpsCounters")
                               .call("crpsCountersFactory", {Kiro::get(jericho2, "fapRevMajor")});
  KIRO_ASSERT(Kiro::get(traits, "maxNumCores").as<U32>() == 2);

  for (const Kiro::String& name : Kiro::Type::names()) KIRO_ASSERT(Kiro::Type::named(name).name() == name);
}
