#include "engine/platform/HeapUse.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

// The soak judges growth by this count, so it must follow what the program holds both ways.
TEST(HeapUseTest, FollowsABlockTakenAndGivenBack) {
    constexpr std::size_t kBlock = 8u << 20;
    const std::size_t before = HeapBytesInUse();
    ASSERT_GT(before, 0u);
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);
    const std::size_t holding = HeapBytesInUse();
    EXPECT_GE(holding, before + kBlock);
    block.reset();
    EXPECT_LT(HeapBytesInUse(), holding - kBlock / 2);
}

} // namespace
} // namespace engine
