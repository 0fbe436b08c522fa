#pragma once

#include "engine/core/Geometry.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A throw-away asset root holding every picture and font the game names, as small plain
// pictures of known sizes, so tests do not depend on the real art.
class FixtureAssets {
public:
    // Sizes of the pictures the layout depends on.
    static constexpr engine::Size kBoard{370, 246};
    static constexpr engine::Size kWheel{44, 60};
    static constexpr engine::Size kHighlight{64, 92};
    static constexpr engine::Size kPanel{84, 250};
    static constexpr engine::Size kCell{100, 70};
    static constexpr engine::Size kPlay{160, 64};
    static constexpr engine::Size kSmallButton{150, 48};
    static constexpr engine::Size kSpeaker{52, 52};
    static constexpr engine::Size kLetter{60, 64};
    // Every glyph of the fixture bitmap fonts: this wide, advancing this far.
    static constexpr int kGlyphWidth = 10;
    static constexpr int kGlyphAdvance = 12;
    static constexpr int kLineHeight = 20;

    FixtureAssets();
    ~FixtureAssets();
    FixtureAssets(const FixtureAssets&) = delete;
    FixtureAssets& operator=(const FixtureAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes (or replaces) a plain picture of `size` filled with `color`.
    void writeImage(std::string_view relPath, engine::Size size, engine::Color3 color = {200, 120, 40});
    // Writes a BMFont of printable ASCII where every glyph has the fixture metrics, times
    // `scale` for a font of a twice-resolution set.
    void writeBitmapFont(std::string_view relPath, int scale = 1);
    void remove(std::string_view relPath);

private:
    std::filesystem::path root_;
};

// Writes the set a fresh fixture starts from into `dir`, replacing what is there.
bool writeFixtureSet(const std::filesystem::path& dir);

// A fresh empty directory under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
