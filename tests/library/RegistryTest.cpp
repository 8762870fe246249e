#include "platform/kiro/Type.h"
#include "support/Expect.h"

namespace {

// This program names no symbol of libBrontel, as a script would not.
TEST(Registry, TheLibrarysTypesAreThereOnceItIsLoaded) {
  const Kiro::Any bypass = Kiro::Type::named("Hardware::Zodo::BypassHardware").construct();
  EXPECT_FALSE(Kiro::get(bypass, "enabled").as<bool>());
  for (const Kiro::String& name : Kiro::Type::names()) EXPECT_EQ(Kiro::Type::named(name).name(), name);
}

}  // namespace
