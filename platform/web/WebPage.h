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
    // Tells the page a frame has been drawn, for its first-frame time and frame timings.
    static void frameDrawn(double cpuMs);
};

}  // namespace web
