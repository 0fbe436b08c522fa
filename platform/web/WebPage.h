#pragma once

#include <string>

namespace web {

// What the game asks of the page around the canvas (platform/web/library_riddle.js).
class WebPage {
public:
    // Opens `path` (relative to the page) in a new tab.
    static void openInNewTab(const std::string& path);
    // Writes the data directory back to IndexedDB, where the page has it.
    static void saveData();
    // Shows the closing overlay, whose "Play again" button calls riddle_play_again.
    static void showClosing();
    // Tells the page an animation frame is over: the game frames run so far, whether a
    // picture was drawn, and the frame's CPU time, for the page's first-frame time and timings.
    static void frameDone(long gameFrames, bool drawn, double cpuMs);
};

}  // namespace web
