#include "engine/host/HostSession.h"

#include "engine/image/ContentScale.h"

namespace engine {
namespace {
constexpr const char* kNoApplication = "the game made no application object";
}  // namespace

HostSession::HostSession(EngineConfig config) : engine_(std::move(config)) {}

HostSession::~HostSession() = default;

std::optional<GLContextAttrs> HostSession::prepare(std::unique_ptr<Application> app, std::string& error) {
    app_ = std::move(app);
    if (!app_) {
        error = kNoApplication;
        return std::nullopt;
    }
    app_->attachTo(&engine_);
    return app_->initGLContextAttrs();
}

bool HostSession::launch(std::unique_ptr<GLView> view, std::string& error) {
    if (!app_) {
        error = kNoApplication;
        return false;
    }
    // Installed before launch, so the game keeps the host's view instead of making its own.
    if (view) director().setOpenGLView(std::move(view));
    if (!app_->applicationDidFinishLaunching()) {
        error = "the game did not finish launching";
        return false;
    }
    launched_ = true;
    return true;
}

bool HostSession::start(std::unique_ptr<Application> app, std::unique_ptr<GLView> view, std::string& error) {
    return prepare(std::move(app), error) && launch(std::move(view), error);
}

std::unique_ptr<Application> HostSession::releaseApplication() {
    if (app_) app_->attachTo(nullptr);
    return std::move(app_);
}

bool HostSession::frame(float dtSec, Canvas* canvas) {
    if (!director().mainLoop(dtSec)) return false;
    if (canvas) director().drawScene(*canvas);
    return true;
}

void HostSession::draw(Canvas& canvas) const { director().drawScene(canvas); }

bool HostSession::isRunningFrames() const { return director().isAnimating(); }

bool HostSession::enterBackground() {
    if (inBackground_ || !app_) return false;
    inBackground_ = true;
    engine_.audio().setPaused(true);
    app_->applicationDidEnterBackground();
    return true;
}

bool HostSession::enterForeground() {
    if (!inBackground_ || !app_) return false;
    inBackground_ = false;
    engine_.audio().setPaused(false);
    app_->applicationWillEnterForeground();
    return true;
}

void HostSession::touch(TouchPhase phase, int id, Vec2 designPoint) {
    director().queueTouch(phase, id, designPoint);
}

void HostSession::touchOnScreen(TouchPhase phase, int id, Vec2 screenPoint) {
    if (const GLView* view = director().openGLView()) touch(phase, id, view->screenToDesign(screenPoint));
}

void HostSession::keyReleased(KeyCode code) { director().queueKeyReleased(code); }

void HostSession::step(Vec2 designPoint, int steps) { director().queueStep(designPoint, steps); }

Size HostSession::designSize() const {
    const GLView* view = director().openGLView();
    return view ? view->designResolutionSize() : kDesignSize;
}

void HostSession::setDrawableSize(Size pixels) {
    engine_.resources().setContentScale(contentScaleFor(pixels, designSize()));
}

}  // namespace engine
