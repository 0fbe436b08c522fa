#pragma once

#include "platform/desktop/BrowserLauncher.h"
#include "platform/desktop/HostStandIn.h"

#include <cstdio>
#include <filesystem>

namespace desktop {

// What the host's Java side does, done for the desktop: closing the app ends the program at
// the end of the frame, the interstitial advertisement is only reported, and the two host
// pages open in the system's browser.
class DesktopHost final : public HostStandIn::Reactions {
public:
    // Pages are found under `assetRoot`/host; `browser` must outlive the host.
    DesktopHost(std::filesystem::path assetRoot, BrowserLauncher& browser, std::FILE* err = stderr)
        : assetRoot_(std::move(assetRoot)),
          browser_(browser),
          err_(err) {}
    DesktopHost(std::filesystem::path, BrowserLauncher&&, std::FILE* = stderr) = delete;

    void onHostCall(std::string_view className, std::string_view method) override;
    void onHostMissing(std::string_view className, std::string_view method) override;

    // Whether the game asked to close; the window host ends once the frame is over.
    bool isCloseRequested() const { return closeRequested_; }

    static constexpr const char* kMoreGamesPage = "host/more-games.html";
    static constexpr const char* kPrivacyPage = "host/privacy.html";

private:
    std::filesystem::path assetRoot_;
    BrowserLauncher& browser_;
    std::FILE* err_;
    bool closeRequested_ = false;
};

}  // namespace desktop
