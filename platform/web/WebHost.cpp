#include "platform/web/WebHost.h"

#include "engine/host/GLView.h"
#include "engine/host/HostLog.h"
#include "engine/host/LoadEntry.h"
#include "engine/image/ContentScale.h"
#include "game/app/StartHook.h"
#include "platform/web/WebPage.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace platform::web {
namespace {
constexpr const char* kViewName = "riddle";
constexpr const char* kLogTag = "riddle-web";
}  // namespace

WebHost::WebHost(Config config) : config_(std::move(config)), printer_(stdout, frame_), host_({}, *this) {
    if (config_.printEvents) previousLog_ = engine::setHostLogSink(&printer_);
}

WebHost::~WebHost() {
    shutdown();
    if (config_.printEvents) engine::setHostLogSink(previousLog_);
}

void WebHost::launch() {
    launchWanted_ = !isRunning();
    wantFrame();
}

bool WebHost::startSession(engine::Size pixels) {
    launchWanted_ = false;
    session_ = std::make_unique<engine::HostSession>(engine::EngineConfig{
        .assetRoot = config_.assetRoot, .dataDir = config_.dataDir, .java = &host_, .observer = this});
    canvas_ = std::make_unique<engine::gles2::Gles2Canvas>(engine::kDesignSize);
    closeRequested_ = false;
    drawnPixels_ = {};
    session_->setStepHook([this] { ++frame_; });
    if (!soundsHere_) session_->engine().audio().awaitSounds();
    // Before the launch, so the first screen loads its pictures from the right set.
    session_->setFitMode(config_.fit);
    session_->setDrawableSize(pixels);
    if (!artLoaded_[std::size_t(session_->contentScale())].all())
        session_->engine().resources().expectLateFiles();
    waitingShown_ = false;
    std::string error;
    if (!app_) app_ = engine::loadEntry(game::riddle_app_init, nullptr);
    if (!session_->start(std::move(app_), std::make_unique<engine::GLView>(kViewName), error)) {
        engine::hostLog(engine::LogPriority::Error, kLogTag, error);
        shutdown();
        return false;
    }
    if (hidden_) session_->enterBackground();
    return true;
}

void WebHost::shutdown() {
    canvas_.reset();
    if (session_) app_ = session_->releaseApplication();
    session_.reset();
}

bool WebHost::hasArtSet(int scale, bool whole) {
    if (!artAsked_.test(std::size_t(scale))) {
        artAsked_.set(std::size_t(scale));
        WebPage::loadArtSet(scale);
    }
    const auto& parts = artLoaded_[std::size_t(scale)];
    return whole ? parts.all() : parts.test(0);
}

void WebHost::artSetLoaded(int scale, int part) {
    if (scale != 1 && scale != 2) return;
    if (part >= 0 && part < kArtParts) artLoaded_[std::size_t(scale)].set(std::size_t(part));
    const bool inUse = isRunning() && scale == session_->contentScale();
    // A frame takes up what waits for the part (the start, a change of set, a screen's wait);
    // a game at rest that waits for nothing goes on resting.
    const bool awaited = !inUse || session_->engine().resources().isWaitedFor();
    if (inUse && artLoaded_[std::size_t(scale)].all()) session_->engine().resources().allFilesArrived();
    if (!awaited) return;
    stepWanted_ = true;
    wantFrame();
}

double WebHost::msUntilDue(double nowMs) const {
    if (!isRunning()) return launchWanted_ ? 0 : std::numeric_limits<double>::infinity();
    return std::max(lastMs_ + 1000 * session_->secondsUntilDue() - nowMs, 0.0);
}

void WebHost::soundsArrived() {
    soundsHere_ = true;
    if (isRunning()) session_->engine().audio().soundsArrived();
    wantFrame();
}

bool WebHost::useArtSetFor(engine::Size pixels) {
    const engine::Size design = isRunning() ? session_->designSize() : engine::kDesignSize;
    const engine::ScreenFit fit(pixels, design, config_.fit);
    const int wanted = engine::contentScaleFor(fit.area().size, design);
    // A game starts on the splash's part of its set; until the whole of another set is mounted,
    // a running game goes on with the set it has.
    if (!hasArtSet(wanted, isRunning() && wanted != session_->contentScale())) return isRunning();
    if (!isRunning() && (!launchWanted_ || !startSession(pixels))) return false;
    session_->setDrawableSize(pixels);
    if (session_->contentScale() != shownScale_) {
        shownScale_ = session_->contentScale();
        if (artLoaded_[std::size_t(shownScale_)].all()) session_->engine().resources().allFilesArrived();
        WebPage::showArtSet(shownScale_);
    }
    return true;
}

bool WebHost::animationFrame(double nowMs, engine::Size cssSize, engine::Size pixels) {
    if (!useArtSetFor(pixels)) return false;
    session_->director().openGLView()->setFrameSize(cssSize);
    const double elapsedSec = std::max(nowMs - lastMs_, 0.0) / 1000;
    // Until the next timer falls due (at rest, until input comes) the canvas keeps its last
    // picture: no step and no GL call, unless the drawing buffer changed size, which clears it,
    // or art arrived that the game waits for.
    // The time waited is the game's, run by the frame that is due.
    const bool resized = pixels != drawnPixels_;
    if (!resized && !std::exchange(stepWanted_, false) && elapsedSec < session_->secondsUntilDue())
        return false;
    lastMs_ = nowMs;
    const int ran = session_->advance(elapsedSec, nullptr);
    if (saveWanted_) {
        saveWanted_ = false;
        WebPage::saveData();
    }
    // closeApp ends the game once the frame whose handler asked for it is over.
    if (closeRequested_) {
        shutdown();
        WebPage::showClosing();
        return false;
    }
    // The page shows that it loads while the game waits for art on its way, and what the first
    // screen did not need comes only once it is up.
    if (const bool waiting = session_->engine().resources().isWaitedFor(); waiting != waitingShown_) {
        waitingShown_ = waiting;
        WebPage::showWaiting(waiting);
    }
    if (!firstScreenSaid_ && !waitingShown_ && session_->isAtRest()) {
        firstScreenSaid_ = true;
        WebPage::firstScreenUp(frame_);
    }
    if (ran == 0 && !resized) return false;
    drawnPixels_ = pixels;
    canvas_->setFit(engine::ScreenFit(pixels, session_->designSize(), config_.fit));
    session_->draw(*canvas_);
    return true;
}

void WebHost::touch(engine::TouchPhase phase, int id, engine::Vec2 cssPoint) {
    if (!isRunning()) return;
    session_->touchOnScreen(phase, id, cssPoint);
    wantFrame();
}

void WebHost::keyReleased(engine::KeyCode code) {
    if (!isRunning()) return;
    session_->keyReleased(code);
    wantFrame();
}

void WebHost::step(engine::Vec2 cssPoint, int steps) {
    if (!isRunning() || steps == 0) return;
    session_->step(session_->director().openGLView()->screenToDesign(cssPoint), steps);
    wantFrame();
}

void WebHost::renderAudio(std::int16_t* out, int frames) {
    if (isRunning()) session_->engine().audio().mixer().render(out, frames);
    else std::fill(out, out + 2 * std::size_t(frames), std::int16_t(0));
}

void WebHost::pageHidden() {
    hidden_ = true;
    if (isRunning()) session_->enterBackground();
}

void WebHost::pageVisible() {
    hidden_ = false;
    if (isRunning()) session_->enterForeground();
    wantFrame();
}

void WebHost::onTransition(std::string_view toScreen, float durationSec) {
    if (config_.printEvents) printer_.onTransition(toScreen, durationSec);
}

void WebHost::onSceneRunning(std::string_view screen) {
    if (config_.printEvents) printer_.onSceneRunning(screen);
}

void WebHost::onStoreSet(std::string_view key, int value) {
    if (config_.printEvents) printer_.onStoreSet(key, value);
}

void WebHost::onStoreFlush() {
    if (config_.printEvents) printer_.onStoreFlush();
    // The store announces a flush before it writes, so the copy to IndexedDB waits for the
    // end of the frame.
    saveWanted_ = true;
}

void WebHost::onHostCall(std::string_view className, std::string_view method) {
    if (config_.printEvents) printer_.onHostCall(className, method);
    HostReactions::onHostCall(className, method);
}

void WebHost::showInterstitial() {
    engine::hostLog(engine::LogPriority::Info, kLogTag, "interstitial advertisement (none on the web)");
}

void WebHost::openPage(std::string_view page) { WebPage::openInNewTab("assets/" + std::string(page)); }

void WebHost::unknownCall(std::string_view className, std::string_view method) {
    engine::hostLog(engine::LogPriority::Warn, kLogTag,
                    "the web does nothing for " + std::string(className) + "." + std::string(method));
}

void WebHost::onHostMissing(std::string_view className, std::string_view method) {
    if (config_.printEvents) printer_.onHostMissing(className, method);
}

}  // namespace platform::web
