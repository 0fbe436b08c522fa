#pragma once

#include <string>

namespace platform::web {

// What the game asks of the page around the canvas (platform/web/library_riddle.js).
class WebPage {
public:
    // Opens `path` (relative to the page) in a new tab.
    static void openInNewTab(const std::string& path);
    // Writes the data directory back to IndexedDB, where the page has it.
    static void saveData();
    // Shows the closing overlay, whose "Play again" button calls riddle_play_again.
    static void showClosing();
    // Asks the page to fetch and mount the art set of `scale` (1 or 2), part by part (the
    // last once the first screen is up); it calls riddle_art_set_loaded once each part's files
    // are under /assets.
    static void loadArtSet(int scale);
    // Tells the page whether the game waits for art on its way (the player asked for a screen
    // whose pictures are still coming): the page shows that it loads meanwhile.
    static void showWaiting(bool waiting);
    // Tells the page the game's first screen is up and waits for the player: what it did
    // not need (the sounds, the offline copy, the app manifest) may be fetched now, `gameFrames`
    // game frames after the page opened. Once a page.
    static void firstScreenUp(long gameFrames);
    // Tells the page which art set the game draws from now.
    static void showArtSet(int scale);
    // Tells the page an animation frame is over: the game frames run so far, whether a
    // picture was drawn, and the frame's CPU time, for the page's first-frame time and timings.
    static void frameDone(long gameFrames, bool drawn, double cpuMs);
};

}  // namespace platform::web
