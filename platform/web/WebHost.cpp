#include "platform/web/WebHost.h"

#include "engine/Application.h"
#include "engine/GLView.h"
#include "engine/HostLog.h"
#include "engine/LoadEntry.h"
#include "platform/web/WebPage.h"

#include <nlohmann/json.hpp>

namespace web {
namespace {
constexpr float kFrameSec = 1.0f / 60;
constexpr const char* kViewName = "riddle";
constexpr engine::Size kDesignSize{800, 480};
}  // namespace

WebHost::WebHost(Config config)
    : config_(std::move(config)),
      printer_(stdout, frame_),
      host_({}, *this) {
    if (config_.printEvents) previousLog_ = engine::setHostLogSink(&printer_);
    engine::loadEntry(nullptr);
}

WebHost::~WebHost() {
    shutdown();
    if (config_.printEvents) engine::setHostLogSink(previousLog_);
}

bool WebHost::launch() {
    engine::Application* app = engine::Application::getInstance();
    if (isRunning() || !app) return isRunning();
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{
        .assetRoot = config_.assetRoot, .dataDir = config_.dataDir, .java = &host_, .observer = this});
    app->initGLContextAttrs();
    engine_->director().setOpenGLView(std::make_unique<engine::GLView>(kViewName));
    canvas_ = std::make_unique<engine::gles2::Gles2Canvas>(kDesignSize);
    closeRequested_ = false;
    stepper_.reset();
    if (!app->applicationDidFinishLaunching()) {
        engine::hostLog(engine::LogPriority::Error, "riddle-web", "the game did not launch");
        shutdown();
        return false;
    }
    if (hidden_) app->applicationDidEnterBackground();
    return true;
}

void WebHost::shutdown() {
    canvas_.reset();
    engine_.reset();
}

bool WebHost::animationFrame(double nowMs, engine::Size cssSize, engine::Size pixels) {
    if (!isRunning()) return false;
    engine::Director& director = engine_->director();
    director.openGLView()->setFrameSize(cssSize);
    const int due = stepper_.framesFor(nowMs);
    int ran = 0;
    for (; ran < due && !closeRequested_ && director.isAnimating(); ++ran) {
        ++frame_;
        director.mainLoop(kFrameSec);
    }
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
    if (ran == 0) return false;
    canvas_->setViewport(int(pixels.width), int(pixels.height));
    director.drawScene(*canvas_);
    return true;
}

void WebHost::touch(engine::TouchPhase phase, int id, engine::Vec2 cssPoint) {
    if (!isRunning()) return;
    engine::Director& director = engine_->director();
    director.queueTouch(phase, id, director.openGLView()->screenToDesign(cssPoint));
}

void WebHost::keyReleased(int keyCode) {
    if (isRunning()) engine_->director().queueKeyReleased(engine::KeyCode(keyCode));
}

void WebHost::pageHidden() {
    hidden_ = true;
    if (engine::Application* app = engine::Application::getInstance(); app && isRunning())
        app->applicationDidEnterBackground();
}

void WebHost::pageVisible() {
    hidden_ = false;
    stepper_.reset();
    if (engine::Application* app = engine::Application::getInstance(); app && isRunning())
        app->applicationWillEnterForeground();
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
    if (method == "closeApp") {
        closeRequested_ = true;
    } else if (method == "moreGames") {
        WebPage::openInNewTab(kMoreGamesPage);
    } else if (method == "privacyPolicy") {
        WebPage::openInNewTab(kPrivacyPage);
    } else {
        engine::hostLog(engine::LogPriority::Info, "riddle-web", "interstitial advertisement (none on the web)");
    }
}

void WebHost::onHostMissing(std::string_view className, std::string_view method) {
    if (config_.printEvents) printer_.onHostMissing(className, method);
}

}  // namespace web
