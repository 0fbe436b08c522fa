#include "platform/desktop/WindowHost.h"

#include "engine/host/HostLog.h"
#include "engine/host/HostSession.h"
#include "engine/host/LoadEntry.h"
#include "game/app/RequiredAssets.h"
#include "game/app/StartHook.h"
#include "platform/common/HostStandIn.h"
#include "platform/common/ProgramLog.h"
#include "platform/common/ScriptRecorder.h"
#include "platform/desktop/AudioDevice.h"
#include "platform/desktop/BrowserLauncher.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/HangupSignal.h"
#include "platform/desktop/InputMapper.h"
#include "platform/desktop/VideoSubsystem.h"
#include "platform/desktop/Window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform::desktop {
namespace {

using platform::common::ScriptRecorder;

constexpr const char* kTitle = "Riddle Wheels";
constexpr int kStoppedWaitMs = 500;

// The host log's lines of a start not yet known to succeed: a start over an unusable file
// says that in its one line and nothing else, though the window may already be open.
class HeldLog final : public engine::LogSink {
public:
    HeldLog() : previous_(engine::setHostLogSink(this)) {}
    ~HeldLog() override { release(true); }
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;

    void write(engine::LogPriority priority, std::string_view tag, std::string_view text) override {
        lines_.push_back({priority, std::string(tag), std::string(text)});
    }
    // Puts the previous log back, and writes the lines held to it when `keep`.
    void release(bool keep) {
        if (released_) return;
        released_ = true;
        engine::setHostLogSink(previous_);
        if (keep)
            for (const Line& line : lines_) engine::hostLog(line.priority, line.tag, line.text);
        lines_.clear();
    }

private:
    struct Line {
        engine::LogPriority priority;
        std::string tag, text;
    };
    engine::LogSink* previous_;
    std::vector<Line> lines_;
    bool released_ = false;
};

// One run of the game in a window: the host start, then frames until the window closes or
// the game asks to close.
class WindowSession {
public:
    WindowSession(const Options& options, game::AssetCheck& check, std::unique_ptr<ScriptRecorder> recorder)
        : options_(options),
          check_(check),
          reactions_(options.assets, browser_),
          host_(options.missing, reactions_),
          session_(
              {.assetRoot = options.assets, .dataDir = options.dataDir, .java = &host_, .observer = nullptr}),
          recorder_(std::move(recorder)) {}

    // Starts the game; false with a one-line reason in `error` when it cannot. The host log is
    // held until the asset check's verdict; after a start that fails, releaseStartLog() writes
    // it out (`keep`) or drops it.
    bool start(std::string& error);
    void releaseStartLog(bool keep) { startLog_.release(keep); }
    // Runs until the end; returns the exit status.
    int run();

private:
    engine::Director& director() { return session_.director(); }
    void pumpEvents();
    // Waits up to `timeoutMs` for an event and applies it; whether one came.
    bool waitForEvent(int timeoutMs);
    // How long the loop may sleep before the next frame: 0 for one now.
    int msUntilDue() const;
    void apply(const HostInput& in);
    void runFrame();
    void enterBackground();
    void enterForeground();
    // After the first frames, what the splash does not need: the asset check's verdict (waited
    // for), then the sound device, game controllers and the window's icon; false (the program
    // to end) when the verdict names an unusable file.
    bool finishStart();

    HeldLog startLog_;
    const Options& options_;
    game::AssetCheck& check_;
    bool startFinished_ = false;
    long framesRun_ = 0;
    BrowserLauncher browser_;
    DesktopHost reactions_;
    platform::common::HostStandIn host_;
    engine::HostSession session_;
    // After the session, so the device stops pulling before the mixer goes. In the background
    // it plays on the mixer's silence: stopping it mid-sound would be a click.
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<ScriptRecorder> recorder_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<FramePacer> pacer_;
    HangupSignal hangup_;
    bool quit_ = false;
    bool woken_ = false;  // an event ended a rest; the next frame runs whatever the session says
    FramePacer::Clock clock_ = FramePacer::steadyClock();
    // When the session's next step is due, from the end of the last frame (infinity at rest).
    double dueAtSec_ = 0;
    int status_ = 0;
};

bool WindowSession::start(std::string& error) {
    const std::optional<engine::GLContextAttrs> attrs =
        session_.prepare(engine::loadEntry(game::riddle_app_init, nullptr), error);
    if (!attrs) return false;
    window_ = Window::open({.title = kTitle,
                            .width = int(windowSizeOf(options_).width),
                            .height = int(windowSizeOf(options_).height),
                            .designSize = engine::kDesignSize,
                            .contextAttrs = *attrs,
                            .fit = options_.fit},
                           options_.renderer == RendererKind::Gles2 ? gles2Surfaces() : sdlRendererSurfaces(),
                           error);
    if (!window_) return false;
    // The caller names the unusable picture.
    if (!check_.splashServes()) return false;
    session_.setFitMode(options_.fit);
    session_.setDrawableSize(window_->drawingSize());
    check_.handSplashPicturesTo(session_.engine().resources());
    if (!session_.launch(std::make_unique<engine::GLView>(kTitle, window_->size()), error)) return false;
    const engine::GLView& view = *director().openGLView();
    window_->setDesignSize(view.designResolutionSize());
    input_ = std::make_unique<InputMapper>(view);
    pacer_ = std::make_unique<FramePacer>(session_.stepSec(), window_->hasVsync());
    pacer_->setFixedStep(recorder_ != nullptr);
    return true;
}

int WindowSession::run() {
    while (!quit_) {
        // A stopped game wakes at least every kStoppedWaitMs, so a hang-up is seen there too.
        if (hangup_.isRaised()) break;
        if (!director().isAnimating()) {
            waitForEvent(kStoppedWaitMs);
            continue;
        }
        // Nothing would change on screen before the next timer, or at rest before input: sleep
        // until then, and run a frame for whatever wakes the window sooner (an exposed window
        // wants its picture again even with nothing queued).
        if (const int sleepMs = woken_ ? 0 : msUntilDue(); sleepMs > 0) {
            if (waitForEvent(sleepMs)) woken_ = true;
            continue;
        }
        pumpEvents();
        if (quit_ || !director().isAnimating()) continue;
        runFrame();
        // Only the splash's own pictures are checked before the first frame shows it: the check
        // of the other files then runs beside the splash, whose frames wait for it only once
        // the game would soon leave the splash.
        ++framesRun_;
        if (!startFinished_ && (framesRun_ >= game::kFramesBeforeVerdict || check_.hasEnded()) &&
            !finishStart())
            break;
        // The handler that asked runs to its end inside the frame; the program ends after it.
        if (reactions_.isCloseRequested()) quit_ = true;
    }
    return status_;
}

bool WindowSession::finishStart() {
    startFinished_ = true;
    const std::optional<std::string>& unusable = check_.verdict();
    startLog_.release(!unusable);
    if (unusable) {
        std::fprintf(stderr, "riddle: %s\n", unusableAssetLine(*unusable).c_str());
        status_ = 2;
        return false;
    }
    // Opened once the start is known to succeed: a refused start says its one line and
    // nothing of sound devices.
    audio_ = AudioDevice::open(session_.engine().audio().mixer());
    // Controllers are a bonus: without the subsystem the game plays on with keys and the mouse.
    // Those already plugged in are announced as added once it is on, as later ones will be.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "riddle: no game controllers: %s\n", SDL_GetError());
    window_->setIcon(options_.assets / "icon.png");
    return true;
}

void WindowSession::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        const std::optional<HostInput> in = input_->map(event);
        if (!in) continue;
        apply(*in);
        // A recorded `key` or `step` runs its own frame before the next line, so the frame
        // runs here too before any later input; it stays in SDL's queue until then.
        if (quit_ || in->kind == HostInput::Kind::Key || in->kind == HostInput::Kind::Step) return;
    }
}

bool WindowSession::waitForEvent(int timeoutMs) {
    SDL_Event event;
    // Waiting for events, not polling: a stopped or resting game costs no processor time.
    const bool woke = SDL_WaitEventTimeout(&event, timeoutMs);
    if (woke) {
        // At rest the time asleep was no frame's: the next one takes one interval. Asleep
        // until a timer, it was the game's, and the next frame runs its steps.
        if (session_.isAtRest() || !director().isAnimating()) pacer_->reset();
        if (const std::optional<HostInput> in = input_->map(event)) apply(*in);
    }
    browser_.reap();
    return woke;
}

int WindowSession::msUntilDue() const {
    const double leftSec = dueAtSec_ - clock_();
    if (leftSec <= 0) return 0;
    // A hang-up is looked for between waits; waking a millisecond late keeps the step due.
    return leftSec >= kStoppedWaitMs / 1000.0 ? kStoppedWaitMs : int(std::ceil(leftSec * 1000));
}

void WindowSession::apply(const HostInput& in) {
    using Kind = HostInput::Kind;
    switch (in.kind) {
        case Kind::Touch:
            session_.touch(in.phase, 0, in.point);
            if (recorder_) recorder_->touch(in.phase, in.point);
            break;
        case Kind::Key:
            session_.keyReleased(in.key);
            if (recorder_) recorder_->key(in.key);
            break;
        case Kind::Step:
            session_.step(in.point, in.steps);
            if (recorder_) recorder_->step(in.point, in.steps);
            break;
        case Kind::Background:
            enterBackground();
            break;
        case Kind::Foreground:
            enterForeground();
            break;
        case Kind::ToggleFullscreen:
            window_->toggleFullscreen();
            break;
        case Kind::Resized:
            // Set back before the next frame, so nothing is laid out in a window too small.
            window_->keepMinimumSize();
            director().openGLView()->setFrameSize(window_->size());
            window_->invalidate();
            break;
        case Kind::Exposed:
            window_->invalidate();
            break;
        case Kind::RendererReset:
            window_->rebuildDrawing();
            break;
        case Kind::Quit:
            quit_ = true;
            break;
    }
}

void WindowSession::runFrame() {
    woken_ = false;
    const float dt = pacer_->beginFrame();
    // At every size the window takes, so a resize across the threshold changes the art set.
    session_.setDrawableSize(window_->drawingSize());
    const bool drawing = session_.isRunningFrames();
    engine::Canvas& canvas = window_->beginFrame();
    const int steps = session_.advance(dt, nullptr);
    window_->freeGoneUploads();
    if (drawing) session_.draw(canvas);
    // A recording keeps one step a frame (the pacer's fixed step), so it does not sleep through
    // timers: each of its frames would credit one step only.
    dueAtSec_ = clock_() + (recorder_ && !session_.isAtRest() ? 0 : session_.secondsUntilDue());
    for (int i = 0; recorder_ && i < steps; ++i) recorder_->frame();
    pacer_->endFrame(drawing && window_->presentFrame());
    browser_.reap();
}

void WindowSession::enterBackground() {
    if (session_.enterBackground() && recorder_) recorder_->background();
}

void WindowSession::enterForeground() {
    // What the window showed before it was hidden may be gone.
    window_->invalidate();
    if (!session_.enterForeground()) return;
    if (recorder_) recorder_->foreground();
    // No time passed while stopped: the first frame back takes one interval, not the pause.
    pacer_->reset();
}

}  // namespace

int runWindow(const Options& options) {
    // The library's warnings in the program's own words on standard error.
    platform::common::ProgramLog log;
    const engine::ScopedHostLogSink logTo(&log);
    std::string error;
    // An unusable file is the reason the start failed, or would have been a moment later: it
    // is what the one line says, with or without a display.
    const auto fail = [&](const std::optional<std::string>& unusable) {
        std::fprintf(stderr, "riddle: %s\n", (unusable ? unusableAssetLine(*unusable) : error).c_str());
        return 2;
    };
    // While the process has a thread besides this one, Xlib reads its compose table under a
    // lock a character at a time, and opening the display takes half as long again: the check
    // starts once it is open, unless the splash draws from the twice-resolution set, whose
    // background alone takes longer to decode than that.
    const int splashScale = engine::HostSession::contentScaleOn(windowSizeOf(options), options.fit);
    std::optional<game::AssetCheck> check;
    if (splashScale == 2) check.emplace(options.assets, splashScale);
    const std::unique_ptr<VideoSubsystem> video =
        VideoSubsystem::open(error, options.renderer == RendererKind::Gles2);
    if (!video) return fail(check ? check->verdict() : game::firstUnusableAsset(options.assets));
    if (!check) check.emplace(options.assets, splashScale);
    std::unique_ptr<ScriptRecorder> recorder;
    if (!options.record.empty() && !(recorder = ScriptRecorder::create(options.record, error)))
        return fail(check->verdict());
    WindowSession session(options, *check, std::move(recorder));
    if (session.start(error)) return session.run();
    session.releaseStartLog(!check->verdict());
    return fail(check->verdict());
}

}  // namespace platform::desktop
