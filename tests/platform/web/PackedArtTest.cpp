// The pictures the browser's bundles carry are the art as drawn, packed smaller: decoded with
// the game's own decoder, each has the committed picture's size and pixels (the committed art
// is what tools/artgen draws, checked byte for byte by the art's own test).
#include "engine/image/ImageDecoder.h"
#include "engine/storage/FileBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

const fs::path kBundled = RIDDLE_WEB_BUNDLED;
const fs::path kSourceAssets = RIDDLE_SOURCE_ASSETS;
// The art sets' folders the bundles are made of.
const char* const kArtFolders[] = {"Image", "Level1to20", "fonts", "wide", "2x"};
// A change no player sees leaves at least this share of a picture's pixels as they were;
// lossless packing leaves them all.
constexpr double kMinIdenticalShare = 0.999;

engine::RgbaPixels decoded(const fs::path& path) {
    std::string error;
    auto bytes = engine::readFileBytes(path, 64u << 20, &error);
    EXPECT_TRUE(bytes) << path << ": " << error;
    if (!bytes) return {};
    auto pixels = engine::decodeImage(*bytes, &error);
    EXPECT_TRUE(pixels) << path << ": " << error;
    return pixels ? std::move(*pixels) : engine::RgbaPixels{};
}

TEST(PackedArt, EveryBundledPictureDecodesToTheDrawnPixels) {
    int pictures = 0;
    std::uintmax_t drawnBytes = 0, packedBytes = 0;
    for (const char* folder : kArtFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(kSourceAssets / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".png" && ext != ".jpg")) continue;
            const fs::path rel = fs::relative(entry.path(), kSourceAssets);
            SCOPED_TRACE(rel.string());
            const fs::path packed = kBundled / rel;
            ASSERT_TRUE(fs::exists(packed)) << "not in the bundles";
            const engine::RgbaPixels drawn = decoded(entry.path()), shipped = decoded(packed);
            ASSERT_EQ(shipped.width, drawn.width);
            ASSERT_EQ(shipped.height, drawn.height);
            ASSERT_GT(drawn.width, 0);
            const std::size_t count = std::size_t(drawn.width) * std::size_t(drawn.height);
            std::size_t same = 0;
            for (std::size_t i = 0; i < count; ++i)
                same += std::memcmp(drawn.bytes.data() + 4 * i, shipped.bytes.data() + 4 * i, 4) == 0;
            const double share = double(same) / double(count);
            EXPECT_GE(share, kMinIdenticalShare) << "a visible change";
            EXPECT_EQ(same, count) << "the packing is lossless, yet " << count - same << " pixels differ";
            ++pictures;
            drawnBytes += entry.file_size();
            packedBytes += fs::file_size(packed);
        }
    }
    EXPECT_GT(pictures, 50);
    std::printf("%d pictures: %ju bytes as drawn, %ju as packed\n", pictures, drawnBytes, packedBytes);
}

}  // namespace
