// Writes the tests' placeholder asset root to a directory of the caller's choosing, for the
// window tests when the source tree's art is incomplete; with --mark-art-sets, a copy of ROOT
// whose full-screen pictures show which art set they were drawn from (ArtSetMarks.h).
#include "engine/host/GLView.h"
#include "tests/support/ArtSetMarks.h"
#include "tests/support/FixtureAssets.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool copyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec)
        std::fprintf(stderr, "cannot copy %s to %s: %s\n", from.c_str(), to.c_str(), ec.message().c_str());
    return !ec;
}

int writeFixture(const fs::path& dir) {
    testsupport::FixtureAssets assets;
    if (!copyTree(assets.root(), dir)) return 1;
    // The pages the main menu's two small buttons open.
    const fs::path host = dir / "host";
    std::error_code ec;
    fs::create_directories(host, ec);
    for (const char* page : {"more-games.html", "privacy.html"})
        std::ofstream(host / page) << "<!doctype html><title>" << page << "</title>\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    if (argc == 2) return writeFixture(argv[1]);
    if (argc == 4 && std::strcmp(argv[1], "--mark-art-sets") == 0) {
        if (!copyTree(argv[2], argv[3])) return 1;
        testsupport::writeArtSetMarks(argv[3], engine::kDesignSize);
        return 0;
    }
    std::fprintf(stderr, "usage: %s DIR | --mark-art-sets ROOT DIR\n", argv[0]);
    return 2;
}
