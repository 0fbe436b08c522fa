/*
 * Passes each request on to a C-linkage function implemented in JavaScript, turning the arguments
 * into plain C values on the way: a string becomes a pointer, a bool becomes 1 or 0, and a frame
 * count becomes a double, JavaScript's own number type. Nothing is kept between calls.
 */
#include "platform/web/WebPage.h"

extern "C" {
// Defined in library_riddle.js.
void riddle_page_open(const char* path);
void riddle_page_save_data();
void riddle_page_show_closing();
void riddle_page_load_art_set(int scale);
void riddle_page_show_art_set(int scale);
void riddle_page_show_waiting(int waiting);
void riddle_page_first_screen_up(double gameFrames);
void riddle_page_frame_done(double gameFrames, int drawn, double cpuMs);
}

namespace platform::web {

// The pointer is good only while the caller's string lives, so the page's side has to read the
// text during the call.
void WebPage::openInNewTab(const std::string& path) { riddle_page_open(path.c_str()); }
void WebPage::saveData() { riddle_page_save_data(); }
void WebPage::showClosing() { riddle_page_show_closing(); }
void WebPage::loadArtSet(int scale) { riddle_page_load_art_set(scale); }
void WebPage::showArtSet(int scale) { riddle_page_show_art_set(scale); }
void WebPage::showWaiting(bool waiting) { riddle_page_show_waiting(waiting ? 1 : 0); }
void WebPage::firstScreenUp(long gameFrames) { riddle_page_first_screen_up(double(gameFrames)); }
void WebPage::frameDone(long gameFrames, bool drawn, double cpuMs) {
    riddle_page_frame_done(double(gameFrames), drawn ? 1 : 0, cpuMs);
}

}  // namespace platform::web
