// Prints the asset root the JNI tests use: the source tree's assets when they hold every
// file the game names (as a clone does once the art is committed), else a fixture set of
// plain pictures written to OUT_DIR.
#include "game/app/RequiredAssets.h"
#include "tests/support/FixtureAssets.h"

#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace {

bool holdsEveryAsset(const fs::path& root) {
    std::error_code ec;
    for (const std::string& file : riddle::requiredAssets())
        if (!fs::is_regular_file(root / file, ec)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: riddle_jni_test_assets SOURCE_ASSETS OUT_DIR\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path out = argv[2];
    if (holdsEveryAsset(source)) {
        std::cout << source.string();
        return 0;
    }
    testsupport::FixtureAssets fixture;
    fs::remove_all(out);
    fs::create_directories(out.parent_path());
    fs::copy(fixture.root(), out, fs::copy_options::recursive);
    if (!holdsEveryAsset(out)) {
        std::cerr << "riddle_jni_test_assets: the fixture lacks files the game names\n";
        return 1;
    }
    std::cout << out.string();
    return 0;
}
