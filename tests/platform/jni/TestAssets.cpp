// Prints the asset root the JNI tests use: the source tree's assets when they hold every
// file the game names (as a clone does once the art is committed), else a fixture set of
// plain pictures written to OUT_DIR. With --mark-art-sets the root is a copy in OUT_DIR
// whose full-screen pictures show which art set they were drawn from (ArtSetMarks.h).
#include "engine/host/GLView.h"
#include "game/app/RequiredAssets.h"
#include "tests/support/ArtSetMarks.h"
#include "tests/support/FixtureAssets.h"

#include <cstring>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

bool holdsEveryAsset(const fs::path& root) {
    std::error_code ec;
    for (const std::string& file : game::requiredAssets())
        if (!fs::is_regular_file(root / file, ec)) return false;
    return true;
}

void copyInto(const fs::path& from, const fs::path& out) {
    fs::remove_all(out);
    fs::create_directories(out.parent_path());
    fs::copy(from, out, fs::copy_options::recursive);
}

}  // namespace

int main(int argc, char** argv) {
    const bool marked = argc == 4 && std::strcmp(argv[3], "--mark-art-sets") == 0;
    if (argc != 3 && !marked) {
        std::cerr << "usage: riddle_jni_test_assets SOURCE_ASSETS OUT_DIR [--mark-art-sets]\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path out = argv[2];
    if (holdsEveryAsset(source)) {
        if (!marked) {
            std::cout << source.string();
            return 0;
        }
        copyInto(source, out);
    } else {
        testsupport::FixtureAssets fixture;
        copyInto(fixture.root(), out);
        if (!holdsEveryAsset(out)) {
            std::cerr << "riddle_jni_test_assets: the fixture lacks files the game names\n";
            return 1;
        }
    }
    if (marked) testsupport::writeArtSetMarks(out, engine::kDesignSize);
    std::cout << out.string();
    return 0;
}
