#include "platform/lumbric/LumbricChunk.h"

#include "platform/kiro/Reflect.h"
#include "support/Expect.h"

namespace {

// A size that the 32-bit target cannot hold is the runtime's refusal, by name and by the factory alike, on
// every build.
TEST(LumbricChunk, RefusesASizeOf2To31BytesOrMore) {
  const Kiro::Type& type = Kiro::Type::named("Lumbric::LumbricChunk");
  for (const U32 size : {U32(1) << 31, Kiro::maxU32()}) {
    const Kiro::String refusal = Kiro::concat("a chunk holds at most 2147483647 bytes, not ", size);
    EXPECT_THROWS(type.construct({size}), Kiro::RangeException, refusal);
    EXPECT_THROWS(Lumbric::lumbricChunkFactory(size), Kiro::RangeException, refusal);
  }
  const Kiro::Any chunk = type.construct({U32(4096)});
  EXPECT_EQ(Kiro::get(chunk, "size").as<U32>(), 4096u);
}

}  // namespace
