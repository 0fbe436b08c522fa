#pragma once

#include "engine/EngineObserver.h"
#include "engine/HostSession.h"
#include "engine/Touch.h"
#include "engine/gles2/Gles2Canvas.h"
#include "platform/desktop/EventPrinter.h"
#include "platform/desktop/HostStandIn.h"
#include "platform/web/FrameStepper.h"

#include <memory>

namespace web {

// The game in a browser page: starts it over the preloaded assets and the data directory,
// runs its fixed frames from the page's animation frames and draws them with the GLES2
// renderer into the WebGL context current on the page, takes the page's input in design
// pixels and does what the host's Java side would (open pages, close the game).
class WebHost final : public engine::EngineObserver, public desktop::HostStandIn::Reactions {
public:
    struct Config {
        std::filesystem::path assetRoot;
        std::filesystem::path dataDir;
        // Print the headless runner's JSON events (on the console), for tests.
        bool printEvents = false;
    };
    explicit WebHost(Config config);
    ~WebHost() override;

    // Starts the game (anew after it was closed); false when it did not launch.
    bool launch();
    bool isRunning() const { return session_ != nullptr; }
    // Game frames run since the page opened.
    long framesRun() const { return frame_; }

    // Runs the frames due at animation-frame time `nowMs` and draws the last one; the
    // canvas box is `cssSize` CSS pixels, its drawing buffer `pixels` device pixels.
    // Returns whether a frame was drawn.
    bool animationFrame(double nowMs, engine::Size cssSize, engine::Size pixels);
    // A touch at `cssPoint` (CSS pixels from the canvas box's top-left).
    void touch(engine::TouchPhase phase, int id, engine::Vec2 cssPoint);
    void keyReleased(int keyCode);
    // The page was hidden or shown again.
    void pageHidden();
    void pageVisible();

    void onTransition(std::string_view toScreen, float durationSec) override;
    void onSceneRunning(std::string_view screen) override;
    void onStoreSet(std::string_view key, int value) override;
    void onStoreFlush() override;
    void onHostCall(std::string_view className, std::string_view method) override;
    void onHostMissing(std::string_view className, std::string_view method) override;

    static constexpr const char* kMoreGamesPage = "assets/host/more-games.html";
    static constexpr const char* kPrivacyPage = "assets/host/privacy.html";

private:
    void shutdown();

    Config config_;
    long frame_ = 0;
    desktop::EventPrinter printer_;
    desktop::HostStandIn host_;
    engine::LogSink* previousLog_ = nullptr;
    FrameStepper stepper_;
    bool closeRequested_ = false;
    bool saveWanted_ = false;
    bool hidden_ = false;
    std::unique_ptr<engine::HostSession> session_;
    // After the session in order, so it goes first: it holds what it uploaded of the pictures.
    std::unique_ptr<engine::gles2::Gles2Canvas> canvas_;
};

}  // namespace web
