/*
 * Passes page requests to the browser launcher and answers the other calls here with one line each
 * on err_.
 */
#include "platform/desktop/DesktopHost.h"

namespace platform::desktop {

void DesktopHost::showInterstitial() {
    std::fputs("riddle: interstitial advertisement (none on the desktop)\n", err_);
}

// The result can be dropped, as the launcher reports its own failures.
void DesktopHost::openPage(std::string_view page) { browser_.open(assetRoot_ / page); }

void DesktopHost::unknownCall(std::string_view className, std::string_view method) {
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(err_, "riddle: the desktop does nothing for %.*s.%.*s\n", int(className.size()),
                 className.data(), int(method.size()), method.data());
}

void DesktopHost::onHostMissing(std::string_view className, std::string_view method) {
    std::fprintf(err_, "riddle: the host has no method %.*s.%.*s\n", int(className.size()), className.data(),
                 int(method.size()), method.data());
}

}  // namespace platform::desktop
