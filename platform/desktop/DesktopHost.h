#pragma once

#include "platform/common/HostReactions.h"
#include "platform/desktop/BrowserLauncher.h"

#include <cstdio>
#include <filesystem>

namespace platform::desktop {

// The host methods done for the desktop: closing the app ends the program at the end of the
// frame, the interstitial advertisement is only reported on standard error, and the two host
// pages open in the system's browser.
class DesktopHost final : public platform::common::HostReactions {
public:
    // Pages are found under `assetRoot`; `browser` must outlive the host.
    DesktopHost(std::filesystem::path assetRoot, BrowserLauncher& browser, std::FILE* err = stderr)
        : assetRoot_(std::move(assetRoot)),
          browser_(browser),
          err_(err) {}
    DesktopHost(std::filesystem::path, BrowserLauncher&&, std::FILE* = stderr) = delete;

    void onHostMissing(std::string_view className, std::string_view method) override;

    // Whether the game asked to close; the window host ends once the frame is over.
    bool isCloseRequested() const { return closeRequested_; }

private:
    void closeApp() override { closeRequested_ = true; }
    void showInterstitial() override;
    void openPage(std::string_view page) override;
    void unknownCall(std::string_view className, std::string_view method) override;

    std::filesystem::path assetRoot_;
    BrowserLauncher& browser_;
    std::FILE* err_;
    bool closeRequested_ = false;
};

}  // namespace platform::desktop
