#include "engine/image/PixelMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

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

// A block is freed the way it was made, on whatever thread: one made while memory is reused
// and freed after, one made on another thread and freed here, and the other way round.
TEST(PixelMemory, PixelBytesHoldWhatIsWrittenWhereverTheyAreMadeAndFreed) {
    for (std::size_t size : {std::size_t(16), std::size_t(800 * 480 * 4)}) {
        SCOPED_TRACE(size);
        std::optional<engine::PixelBytes> madeWhileReused;
        {
            const engine::PixelMemoryReuse reuse;
            engine::PixelBytes larger(size * 3 / 2, 1);  // freed, then kept for the next block
            larger = engine::PixelBytes();
            madeWhileReused.emplace(size, 0x5C);
        }
        engine::PixelBytes bytes(size, 0);
        bytes = *madeWhileReused;
        madeWhileReused.reset();
        EXPECT_EQ(bytes.back(), 0x5C);
        std::memset(bytes.data(), 0xAB, size);
        engine::PixelBytes copy;
        std::thread([&] { copy = bytes; }).join();
        {
            const engine::PixelMemoryReuse reuse;
            std::thread([&] { bytes = engine::PixelBytes(); }).join();
            EXPECT_EQ(reuse.keptCount(), 0u) << "a block freed on another thread is kept here";
        }
        ASSERT_EQ(copy.size(), size);
        EXPECT_EQ(copy.front(), 0xAB);
        EXPECT_EQ(copy.back(), 0xAB);
    }
}

// A thread decoding picture after picture takes each one's memory from the blocks it freed,
// a block only for a request of near its size, and keeps a few blocks, the largest.
TEST(PixelMemory, ReusedMemoryServesTheNextPictureOfNearItsSizeAndKeepsOnlyAFew) {
    const engine::PixelMemoryReuse reuse;
    void* picture = engine::allocatePixelMemory(1u << 20);
    engine::freePixelMemory(picture, 1u << 20);
    EXPECT_EQ(reuse.keptCount(), 1u);
    void* small = engine::allocatePixelMemory(100u << 10);
    EXPECT_NE(small, picture) << "a tenth of the block took it";
    void* next = engine::allocatePixelMemory(900u << 10);
    EXPECT_EQ(next, picture);
    EXPECT_EQ(reuse.keptCount(), 0u);
    std::memset(next, 0x11, 900u << 10);
    engine::freePixelMemory(small, 100u << 10);
    engine::freePixelMemory(next, 900u << 10);
    EXPECT_EQ(reuse.keptCount(), 2u);

    std::vector<void*> blocks;
    for (std::size_t i = 1; i <= 8; ++i) blocks.push_back(engine::allocatePixelMemory(i * (200u << 10)));
    for (std::size_t i = 0; i < blocks.size(); ++i)
        engine::freePixelMemory(blocks[i], (i + 1) * (200u << 10));
    EXPECT_EQ(reuse.keptCount(), 4u);
    void* largest = engine::allocatePixelMemory(8 * (200u << 10));
    EXPECT_EQ(largest, blocks.back()) << "the largest freed block was let go";
    engine::freePixelMemory(largest, 8 * (200u << 10));
}

// Blocks kept for reuse that cannot serve a larger picture would stay resident beside its
// decoding: they go before its block is mapped, and those that could still serve stay.
TEST(PixelMemory, KeptBlocksTooSmallForALargerPictureGoBeforeItIsMapped) {
    const engine::PixelMemoryReuse reuse;
    constexpr std::size_t kSizes[] = {200u << 10, 300u << 10, 4u << 20};
    std::vector<void*> blocks;
    for (const std::size_t size : kSizes) blocks.push_back(engine::allocatePixelMemory(size));
    for (std::size_t i = 0; i < blocks.size(); ++i) engine::freePixelMemory(blocks[i], kSizes[i]);
    ASSERT_EQ(reuse.keptCount(), 3u);
    // Too large for the 4 MB block to serve at its share, too small for the smaller two.
    void* larger = engine::allocatePixelMemory(1u << 20);
    EXPECT_EQ(reuse.keptCount(), 1u) << "only the block that could serve another picture stays";
    void* fourMegabytes = engine::allocatePixelMemory(3u << 20);
    EXPECT_EQ(fourMegabytes, blocks.back());
    engine::freePixelMemory(larger, 1u << 20);
    engine::freePixelMemory(fourMegabytes, 3u << 20);
}

}  // namespace
