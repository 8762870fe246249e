#include "platform/kiro/Recycled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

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

// On a thread of its own: a block given back is the next of its size to be taken, with its first word zero
// again, until a mebibyte of them is kept.
TEST(Recycled, KeepsClearedBlocksByTheirSize) {
  std::thread([] {
    constexpr size_t bytes = 4096;
    std::vector<void*> blocks;
    for (int block = 0; block < 257; ++block) blocks.push_back(std::memset(::operator new(bytes), 0, bytes));
    size_t kept = 0;
    for (void* block : blocks) {
      if (Kiro::Recycled::keepBlock(block, bytes)) {
        ++kept;
      } else {
        ::operator delete(block);
      }
    }
#ifdef __SANITIZE_ADDRESS__
    EXPECT_EQ(kept, 0u);
#else
    EXPECT_EQ(kept, 256u);
#endif
    EXPECT_EQ(Kiro::Recycled::takeBlock(2 * bytes), nullptr);
    for (size_t taken = 0; taken < kept; ++taken) {
      auto* block = static_cast<const char*>(Kiro::Recycled::takeBlock(bytes));
      ASSERT_EQ(block, blocks[kept - 1 - taken]);
      EXPECT_EQ(std::count(block, block + bytes, 0), long(bytes));
      ::operator delete(const_cast<char*>(block));
    }
    EXPECT_EQ(Kiro::Recycled::takeBlock(bytes), nullptr);
  }).join();
}

// Either way a size that has no shelf is refused: one that is no power of two, which would share a shelf
// with larger blocks, or one too small to hold the shelf's link, 0 among them.
TEST(Recycled, RefusesBlocksOfASizeThatHasNoShelf) {
  std::thread([] {
    constexpr size_t word = sizeof(void*);
    void* const block = std::memset(::operator new(64 * word), 0, 64 * word);
    for (const size_t bytes : {size_t(0), size_t(1), word / 2, 3 * word, 48 * word}) {
      EXPECT_FALSE(Kiro::Recycled::keepBlock(block, bytes)) << bytes;
      EXPECT_EQ(Kiro::Recycled::takeBlock(bytes), nullptr) << bytes;
    }
    ::operator delete(block);
  }).join();
}

}  // namespace
