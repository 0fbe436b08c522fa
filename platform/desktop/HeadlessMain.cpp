#include "platform/desktop/Program.h"

// The riddle program as the WebAssembly build runs it under node: the headless runner alone,
// with no window and nothing to draw on.
int main(int argc, char** argv) { return platform::desktop::runProgram(argc, argv, {}); }
