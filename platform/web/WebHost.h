#pragma once

#include "engine/core/ScreenFit.h"
#include "engine/host/EngineObserver.h"
#include "engine/host/HostSession.h"
#include "engine/input/Touch.h"
#include "engine/render/gles2/Gles2Canvas.h"
#include "platform/common/EventPrinter.h"
#include "platform/common/HostReactions.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform::web {

// The game in a browser page: starts it over the assets and the data directory, runs its
// fixed steps from the page's animation frames and draws them with the GLES2 renderer into
// the WebGL context current on the page at its drawing buffer's size, takes the page's input
// in design pixels and does what the host's Java side would (open pages, close the game).
//
// The art set the drawing buffer calls for (contentScaleFor) is fetched by the page when it
// is first wanted, in parts (kArtParts): the game starts once the splash's part of the set it
// needs first is mounted, and waits for the others as it goes on (ResourceCache::
// expectLateFiles), the page showing that it loads meanwhile; a change of set while it runs
// takes effect once the whole other set is mounted.
//
// The sounds come after the first screen: once the game first comes to rest (its first
// screen is up and waits for the player), the page is told it may fetch what the first
// screen did not need (WebPage::firstScreenUp), and the game stays silent until the sounds
// are mounted.
class WebHost final : public engine::EngineObserver, public platform::common::HostReactions {
public:
    struct Config {
        std::filesystem::path assetRoot;
        std::filesystem::path dataDir;
        // Print the headless runner's JSON events (on the console), for tests.
        bool printEvents = false;
        // How the design area meets the canvas: its shape kept (the default) or stretched.
        engine::FitMode fit = engine::FitMode::Aspect;
    };
    explicit WebHost(Config config);
    ~WebHost() override;

    // Starts the game (anew after it was closed) on the next animation frame that has the art
    // set its drawing buffer calls for.
    void launch();
    bool isRunning() const { return session_ != nullptr; }
    // Whether a running game is at rest: its animation frames step and draw nothing.
    bool isAtRest() const { return session_ && session_->isAtRest(); }
    // How long after the animation frame at `nowMs` the next one is wanted: 0 while anything
    // runs; the time to the next timer while only timers wait; infinity at rest, in the
    // background and with no game to start, until input or the page asks (setFrameRequest).
    double msUntilDue(double nowMs) const;
    // Called whenever something happens that an animation frame must take up (input, the page
    // shown again, an art set mounted, a launch), for a page that stopped asking for frames.
    void setFrameRequest(std::function<void()> request) { frameRequest_ = std::move(request); }
    // Game frames run since the page opened.
    long framesRun() const { return frame_; }

    // Runs the logic steps due at animation-frame time `nowMs` and draws once; the canvas box
    // is `cssSize` CSS pixels, its drawing buffer `pixels` device pixels. Returns whether it
    // drew: at rest, or while only a timer waits, with nothing changed, it makes no GL call.
    bool animationFrame(double nowMs, engine::Size cssSize, engine::Size pixels);
    // A touch at `cssPoint` (CSS pixels from the canvas box's top-left).
    void touch(engine::TouchPhase phase, int id, engine::Vec2 cssPoint);
    void keyReleased(engine::KeyCode code);
    // A step (the mouse wheel, the right button) at `cssPoint`: +1 forward, -1 back.
    void step(engine::Vec2 cssPoint, int steps);
    // The parts of an art set, in the order the page fetches them: the splash's pictures, the
    // main menu's, and the rest (once the first screen is up).
    static constexpr int kArtParts = 3;
    // The page mounted part `part` of the art set of `scale` under the asset root.
    void artSetLoaded(int scale, int part);
    // The page mounted the sounds under the asset root: until then the game is silent.
    void soundsArrived();
    // The page's audio callback (Web Audio, on the page's one thread): the next `frames`
    // frames of the mix, 48 kHz interleaved 16-bit stereo; silence while no game runs.
    void renderAudio(std::int16_t* out, int frames);
    // The page was hidden or shown again.
    void pageHidden();
    void pageVisible();

    void onTransition(std::string_view toScreen, float durationSec) override;
    void onSceneRunning(std::string_view screen) override;
    void onStoreSet(std::string_view key, int value) override;
    void onStoreFlush() override;
    void onHostCall(std::string_view className, std::string_view method) override;
    void onHostMissing(std::string_view className, std::string_view method) override;

private:
    void closeApp() override {
        closeRequested_ = true;
        session_->stopSteps();
    }
    void showInterstitial() override;
    // The assets sit beside the page, in assets/.
    void openPage(std::string_view page) override;
    void unknownCall(std::string_view className, std::string_view method) override;
    // Starts the session now; false (with the reason logged) when the game did not launch.
    bool startSession(engine::Size pixels);
    // Whether the art set of `scale` is mounted, `whole` or its splash's part; asks the page
    // for it once when it is not.
    bool hasArtSet(int scale, bool whole);
    // Starts the game or changes its set once the set `pixels` call for is mounted; false
    // while no game runs.
    bool useArtSetFor(engine::Size pixels);
    void shutdown();
    void wantFrame() {
        if (frameRequest_) frameRequest_();
    }

    Config config_;
    long frame_ = 0;
    platform::common::EventPrinter printer_;
    platform::common::HostStandIn host_;
    engine::LogSink* previousLog_ = nullptr;
    // The animation frame the game last stepped at.
    double lastMs_ = 0;
    std::function<void()> frameRequest_;
    // The drawing buffer size last drawn at; a change clears the canvas, so it is drawn again.
    engine::Size drawnPixels_;
    bool closeRequested_ = false;
    bool saveWanted_ = false;
    // Art arrived that the game waits for: the next animation frame runs a step, rest or not.
    bool stepWanted_ = false;
    bool hidden_ = false;
    bool launchWanted_ = false;
    // By scale: the parts of each set mounted, and the sets asked of the page.
    std::array<std::bitset<kArtParts>, 3> artLoaded_;
    std::bitset<3> artAsked_;
    // Whether the page shows that the game waits for art on its way.
    bool waitingShown_ = false;
    int shownScale_ = 0;
    bool soundsHere_ = false;
    bool firstScreenSaid_ = false;
    // Made by the start hook at the first launch and kept between sessions: the hook runs once
    // per page, as once per process on the phone; the running session holds it while it runs.
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::HostSession> session_;
    // After the session in order, so it goes first: it holds what it uploaded of the pictures.
    std::unique_ptr<engine::gles2::Gles2Canvas> canvas_;
};

}  // namespace platform::web
