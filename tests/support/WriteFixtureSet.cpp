// Encodes the tests' fixture asset set once per build, into the folder the test programs copy
// each fixture from.
#include "tests/support/FixtureAssets.h"

#include <SDL.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    SDL_SetMainReady();
    try {
        if (testsupport::writeFixtureSet(argv[1])) return 0;
        std::fprintf(stderr, "cannot put the fixture set in place at %s\n", argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot write the fixture set to %s: %s\n", argv[1], e.what());
    }
    return 1;
}
