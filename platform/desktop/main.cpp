/*
 * Sets SDL's memory routing before any other call, then runs the program with the offscreen
 * drawing and window functions plugged in.
 */
#include "platform/desktop/OffscreenDrawing.h"
#include "platform/desktop/Program.h"
#include "platform/desktop/SdlMemory.h"
#include "platform/desktop/WindowHost.h"

int main(int argc, char** argv) {
    platform::desktop::routeSdlMemoryToPixelMemory();
    return platform::desktop::runProgram(
        argc, argv,
        {.drawing = platform::desktop::makeOffscreenDrawing, .window = platform::desktop::runWindow});
}
