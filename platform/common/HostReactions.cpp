/*
 * Looks a host call up in the table of known methods and passes it to the hook the concrete host
 * implements, or to unknownCall when the table has no such entry.
 */
#include "platform/common/HostReactions.h"

namespace platform::common {

void HostReactions::onHostCall(std::string_view className, std::string_view method) {
    const HostMethodName* m = findHostMethod(className, method);
    if (!m) return unknownCall(className, method);
    switch (m->id) {
        case HostMethod::CloseApp:
            return closeApp();
        case HostMethod::ShowInterstitial:
            return showInterstitial();
        case HostMethod::MoreGames:
            return openPage(kMoreGamesPage);
        case HostMethod::PrivacyPolicy:
            return openPage(kPrivacyPage);
    }
}

}  // namespace platform::common
