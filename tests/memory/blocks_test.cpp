/*
 * Tests memory::Block, a handle to memory obtained through Zeroed or Reusable and given back when
 * the handle goes out of scope. Zeroed blocks must read as zero whatever their size, and blocks of
 * kMappedBlockBytes must start on a 2 MiB boundary. A given-back Reusable block must serve a later
 * Reusable request it can hold, but not a Zeroed one.
 */
#include "memory/blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using memory::Block;

constexpr std::size_t kMiB = std::size_t{1} << 20;

bool AllZero(const Block& block, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(block.Data());
  return std::all_of(p, p + bytes, [](unsigned char b) { return b == 0; });
}

TEST(Block, ZeroedBlocksOfEverySizeAreZeroAndWritable) {
  for (const std::size_t bytes :
       {std::size_t{1}, std::size_t{4096}, memory::kMappedBlockBytes, 9 * kMiB + 3}) {
    SCOPED_TRACE(bytes);
    Block block = Block::Zeroed(bytes);
    ASSERT_NE(block.Data(), nullptr);
    // Bytes may exceed the request, so only the requested bytes are checked and written.
    EXPECT_GE(block.Bytes(), bytes);
    EXPECT_TRUE(AllZero(block, bytes));
    std::memset(block.Data(), 0x5A, bytes);
  }
  EXPECT_EQ(Block::Zeroed(0).Data(), nullptr);
}

// Huge pages cover only whole aligned 2 MiB stretches.
TEST(Block, MappedBlocksStartOnAHugePageBoundary) {
  const Block block = Block::Zeroed(memory::kMappedBlockBytes);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % (2 * kMiB), 0u);
}

TEST(Block, AGivenBackReusableBlockServesTheNextOneThatFits) {
  void* first = nullptr;
  {
    Block block = Block::Reusable(37 * kMiB);
    first = block.Data();
    std::memset(block.Data(), 0x5A, 37 * kMiB);
  }
  // 36 MiB + 1 fits in the 37 MiB block given back above, so the same address comes back with its
  // full size.
  const Block again = Block::Reusable(36 * kMiB + 1);
  EXPECT_EQ(again.Data(), first);
  EXPECT_GE(again.Bytes(), 37 * kMiB);
}

TEST(Block, ZeroedBlocksAreNeverKeptOnes) {
  { std::memset(Block::Reusable(41 * kMiB).Data(), 0x5A, 41 * kMiB); }
  const Block zeroed = Block::Zeroed(41 * kMiB);
  EXPECT_TRUE(AllZero(zeroed, 41 * kMiB));
  const Block kept = Block::Reusable(41 * kMiB);  // still there for the next reusable one
  EXPECT_NE(kept.Data(), zeroed.Data());
}

TEST(Block, MovingHandsTheMemoryOn) {
  Block a = Block::Zeroed(100);
  void* data = a.Data();
  Block b = std::move(a);
  // The moved-from handle is left empty.
  EXPECT_EQ(a.Data(), nullptr);
  EXPECT_EQ(b.Data(), data);
  a = std::move(b);
  EXPECT_EQ(a.Data(), data);
  EXPECT_EQ(a.Bytes(), 100u);
}

}  // namespace
