#include "platform/desktop/OffscreenDrawing.h"
#include "platform/desktop/Program.h"
#include "platform/desktop/WindowHost.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The start checks its pictures on short-lived threads. With an arena each, what they
    // free would stay in arenas the game thread never allocates from again.
    mallopt(M_ARENA_MAX, 1);
#endif
    return platform::desktop::runProgram(
        argc, argv,
        {.drawing = platform::desktop::makeOffscreenDrawing, .window = platform::desktop::runWindow});
}
