// Writes the tests' placeholder asset root to a directory of the caller's choosing, for the
// window tests when the source tree's art is incomplete.
#include "tests/support/FixtureAssets.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    testsupport::FixtureAssets assets;
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    std::filesystem::copy(assets.root(), argv[1],
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    if (ec) {
        std::fprintf(stderr, "cannot copy the fixture assets to %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    // The pages the main menu's two small buttons open.
    const std::filesystem::path host = std::filesystem::path(argv[1]) / "host";
    std::filesystem::create_directories(host, ec);
    for (const char* page : {"more-games.html", "privacy.html"})
        std::ofstream(host / page) << "<!doctype html><title>" << page << "</title>\n";
    return 0;
}
