#include "platform/web/WebPage.h"

extern "C" {
// Defined in library_riddle.js.
void riddle_page_open(const char* path);
void riddle_page_save_data();
void riddle_page_show_closing();
void riddle_page_frame_drawn(double cpuMs);
}

namespace web {

void WebPage::openInNewTab(const std::string& path) { riddle_page_open(path.c_str()); }
void WebPage::saveData() { riddle_page_save_data(); }
void WebPage::showClosing() { riddle_page_show_closing(); }
void WebPage::frameDrawn(double cpuMs) { riddle_page_frame_drawn(cpuMs); }

}  // namespace web
