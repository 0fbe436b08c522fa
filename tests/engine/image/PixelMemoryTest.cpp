#include "engine/image/PixelMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The decoder grows and shrinks its buffers through these: across the size where a block
// moves from the heap to a mapping of its own and back, what it held must come along.
TEST(PixelMemory, ASizedBlockKeepsItsBytesWhenResizedAcrossEveryKindOfBlock) {
    const std::size_t sizes[] = {1, 4096, 64u << 10, (64u << 10) + 1, 3u << 20, 100};
    auto* block = static_cast<unsigned char*>(engine::allocateSizedPixelMemory(sizes[0]));
    ASSERT_NE(block, nullptr);
    block[0] = 7;
    std::size_t held = sizes[0];
    for (std::size_t size : sizes) {
        SCOPED_TRACE(size);
        block = static_cast<unsigned char*>(engine::reallocateSizedPixelMemory(block, size));
        ASSERT_NE(block, nullptr);
        for (std::size_t i = 0; i < std::min(held, size); ++i)
            ASSERT_EQ(block[i], static_cast<unsigned char>(i * 31 + 7)) << i;
        for (std::size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(i * 31 + 7);
        held = size;
    }
    engine::freeSizedPixelMemory(block);
    engine::freeSizedPixelMemory(nullptr);
    void* fresh = engine::reallocateSizedPixelMemory(nullptr, 0);
    EXPECT_NE(fresh, nullptr);
    engine::freeSizedPixelMemory(fresh);
}

// A picture decoded on the start check's threads (from the heap) may be freed on the game's,
// and the other way round: each block is freed the way it was made.
TEST(PixelMemory, PixelBytesOfAPictureAndOfAGlyphHoldWhatIsWrittenWhereverTheyAreMadeAndFreed) {
    for (std::size_t size : {std::size_t(16), std::size_t(800 * 480 * 4)}) {
        std::optional<engine::PixelBytes> fromHeap;
        {
            const engine::PixelMemoryFromHeap heap;
            fromHeap.emplace(size, 0x5C);
        }
        engine::PixelBytes bytes(size, 0);
        bytes = *fromHeap;
        fromHeap.reset();
        EXPECT_EQ(bytes.back(), 0x5C);
        std::memset(bytes.data(), 0xAB, size);
        engine::PixelBytes copy = bytes;
        bytes.clear();
        bytes.shrink_to_fit();
        ASSERT_EQ(copy.size(), size);
        EXPECT_EQ(copy.front(), 0xAB);
        EXPECT_EQ(copy.back(), 0xAB);
    }
}

}  // namespace
