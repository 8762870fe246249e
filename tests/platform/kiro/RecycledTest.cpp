#include "platform/kiro/Recycled.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/Allocations.h"

namespace {

template <size_t Size, size_t Alignment = alignof(void*)>
struct alignas(Alignment) Block : Kiro::Recycled {
  char bytes[Size];
};

// On a thread of its own, which starts with nothing kept.
template <class Object>
size_t allocationsOfASecondRound(size_t objects) {
  std::vector<std::unique_ptr<Object>> live(objects);
  const auto round = [&] {
    for (auto& object : live) object = std::make_unique<Object>();
    for (auto& object : live) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(object.get()) % alignof(Object), 0u);
      object = nullptr;
    }
  };
  size_t allocations = 0;
  std::thread([&] { round(), allocations = Testing::allocationsIn(round); }).join();
  return allocations;
}

TEST(Recycled, KeepsAMebibyteOfSmallObjects) {
#ifdef __SANITIZE_ADDRESS__
  constexpr size_t kept = 0;
#else
  constexpr size_t kept = (1 << 20) / 128;
#endif
  EXPECT_EQ(allocationsOfASecondRound<Block<128>>(10000), 10000 - kept);
  EXPECT_EQ(allocationsOfASecondRound<Block<136>>(10), 10u);
  allocationsOfASecondRound<Block<64, 64>>(10);
}

}  // namespace
