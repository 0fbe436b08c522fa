#pragma once

#include "platform/common/HostStandIn.h"

#include <string_view>

namespace platform::common {

// The host pages, under the asset root, that moreGames and privacyPolicy open.
inline constexpr std::string_view kMoreGamesPage = "host/more-games.html";
inline constexpr std::string_view kPrivacyPage = "host/privacy.html";

// What the host's Java side does about each host method, the same on every host: closeApp
// ends the game once the frame whose handler called it is over, the interstitial
// advertisement is only reported, and moreGames and privacyPolicy open their pages. A host
// says how each is done; a call of any other method does nothing but be reported.
class HostReactions : public HostStandIn::Reactions {
public:
    void onHostCall(std::string_view className, std::string_view method) override;

protected:
    virtual void closeApp() = 0;
    virtual void showInterstitial() = 0;
    // `page` is one of the host pages above, relative to the asset root.
    virtual void openPage(std::string_view page) = 0;
    virtual void unknownCall(std::string_view className, std::string_view method) = 0;
};

}  // namespace platform::common
