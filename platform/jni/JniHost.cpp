#include "platform/jni/JniHost.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GLView.h"
#include "engine/HostLog.h"
#include "engine/Scene.h"

namespace riddle::jni {
namespace {
engine::Size frameSizeOf(int width, int height) { return {float(width), float(height)}; }
}  // namespace

JniHost::JniHost() = default;
JniHost::~JniHost() = default;

JniHost& jniHost() {
    static JniHost* host = new JniHost;
    return *host;
}

void JniHost::surfaceReady(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir) {
    switch (stage_) {
        // A phone may keep the process and bring a new activity up in it: the game starts anew.
        case Stage::NotStarted:
        case Stage::ShutDown: launch(width, height, std::move(assetDir), std::move(dataDir)); break;
        case Stage::Running:
            if (engine::GLView* view = engine_->director().openGLView()) view->setFrameSize(frameSizeOf(width, height));
            break;
    }
}

void JniHost::launch(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir) {
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        engine::hostLog(engine::LogPriority::Error, "riddle-jni", "no application: the start hook has not run");
        return;
    }
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineConfig{.assetRoot = std::move(assetDir), .dataDir = std::move(dataDir), .java = &java_});
    app->initGLContextAttrs();
    engine_->director().setOpenGLView(std::make_unique<engine::GLView>(kViewName, frameSizeOf(width, height)));
    stage_ = Stage::Running;
    if (!app->applicationDidFinishLaunching()) {
        engine::hostLog(engine::LogPriority::Error, "riddle-jni", "the game did not launch");
        shutdown();
    }
}

void JniHost::frame() {
    if (isRunning()) engine_->director().mainLoop(kFrameSec);
}

void JniHost::touch(engine::TouchPhase phase, int id, float x, float y) {
    if (!isRunning()) return;
    engine::Director& director = engine_->director();
    if (const engine::GLView* view = director.openGLView()) director.queueTouch(phase, id, view->screenToDesign({x, y}));
}

void JniHost::keyReleased(int keyCode) {
    if (isRunning()) engine_->director().queueKeyReleased(engine::KeyCode(keyCode));
}

void JniHost::pause() {
    if (engine::Application* app = engine::Application::getInstance(); app && isRunning())
        app->applicationDidEnterBackground();
}

void JniHost::resume() {
    if (engine::Application* app = engine::Application::getInstance(); app && isRunning())
        app->applicationWillEnterForeground();
}

void JniHost::shutdown() {
    if (!isRunning()) return;
    engine_.reset();
    stage_ = Stage::ShutDown;
}

std::optional<std::string> JniHost::runningScreen() const {
    if (!isRunning()) return std::nullopt;
    const engine::Scene* scene = engine_->director().runningScene();
    if (!scene) return std::nullopt;
    return std::string(scene->screenName());
}

}  // namespace riddle::jni
