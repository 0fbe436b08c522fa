#include "platform/desktop/DesktopHost.h"

#include <string>

namespace desktop {

void DesktopHost::onHostCall(std::string_view className, std::string_view method) {
    if (method == "closeApp") {
        closeRequested_ = true;
    } else if (method == "showIntestial") {
        std::fputs("riddle: interstitial advertisement (none on the desktop)\n", err_);
    } else if (method == "moreGames") {
        browser_.open(assetRoot_ / kMoreGamesPage);
    } else if (method == "privacyPolicy") {
        browser_.open(assetRoot_ / kPrivacyPage);
    } else {
        std::fprintf(err_, "riddle: the desktop does nothing for %.*s.%.*s\n", int(className.size()),
                     className.data(), int(method.size()), method.data());
    }
}

void DesktopHost::onHostMissing(std::string_view className, std::string_view method) {
    std::fprintf(err_, "riddle: the host has no method %.*s.%.*s\n", int(className.size()), className.data(),
                 int(method.size()), method.data());
}

}  // namespace desktop
