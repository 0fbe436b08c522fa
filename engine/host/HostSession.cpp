#include "engine/host/HostSession.h"

#include "engine/host/LoadEntry.h"
#include "engine/image/ContentScale.h"

namespace engine {
namespace {
constexpr const char* kNoApplication = "the game made no application object";
}  // namespace

HostSession::HostSession(EngineConfig config) : engine_(std::move(config)) {}

HostSession::~HostSession() = default;

std::optional<GLContextAttrs> HostSession::prepare(std::string& error) {
    loadEntry(nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        error = kNoApplication;
        return std::nullopt;
    }
    app->initGLContextAttrs();
    return Application::glContextAttrs();
}

bool HostSession::launch(std::unique_ptr<GLView> view, std::string& error) {
    Application* app = Application::getInstance();
    if (!app) {
        error = kNoApplication;
        return false;
    }
    // Installed before launch, so the game keeps the host's view instead of making its own.
    if (view) director().setOpenGLView(std::move(view));
    if (!app->applicationDidFinishLaunching()) {
        error = "the game did not finish launching";
        return false;
    }
    launched_ = true;
    return true;
}

bool HostSession::start(std::unique_ptr<GLView> view, std::string& error) {
    return prepare(error) && launch(std::move(view), error);
}

bool HostSession::frame(float dtSec, Canvas* canvas) {
    if (!director().mainLoop(dtSec)) return false;
    if (canvas) director().drawScene(*canvas);
    return true;
}

void HostSession::draw(Canvas& canvas) const { director().drawScene(canvas); }

bool HostSession::isRunningFrames() const { return director().isAnimating(); }

bool HostSession::enterBackground() {
    Application* app = Application::getInstance();
    if (inBackground_ || !app) return false;
    inBackground_ = true;
    engine_.audio().setPaused(true);
    app->applicationDidEnterBackground();
    return true;
}

bool HostSession::enterForeground() {
    Application* app = Application::getInstance();
    if (!inBackground_ || !app) return false;
    inBackground_ = false;
    engine_.audio().setPaused(false);
    app->applicationWillEnterForeground();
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
