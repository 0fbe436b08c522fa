/*
 * Drives the game through fixed logic steps for whatever host calls it. Launching hands the
 * application the engine, installs the view and applies the fit mode; after that advance() turns
 * wall time into steps through steps_, and frame() runs one step directly. Both go through
 * runStep(), which counts calm steps in calmSteps_; that count decides when the game is at rest
 * and how long the host may sleep. restart() makes the next advance() ignore the time passed.
 */
#include "engine/host/HostSession.h"

#include "engine/image/ContentScale.h"

#include <limits>
#include <utility>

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
    // After the launch hook, since the game may have made its own view there; an earlier
    // setFitMode() found no view and only stored the mode.
    if (GLView* shown = director().openGLView()) shown->setFitMode(fitMode_);
    launched_ = true;
    return true;
}

bool HostSession::start(std::unique_ptr<Application> app, std::unique_ptr<GLView> view, std::string& error) {
    return prepare(std::move(app), error) && launch(std::move(view), error);
}

std::unique_ptr<Application> HostSession::releaseApplication() {
    // Detached first because the application may outlive this engine. With app_ null afterwards,
    // the background and foreground calls return false.
    if (app_) app_->attachTo(nullptr);
    return std::move(app_);
}

bool HostSession::runStep() {
    if (!isRunningFrames()) return false;
    if (stepHook_) stepHook_();
    // Read after the hook, so whatever the hook sets going already counts against calm.
    const bool calmBefore = isCalm();
    const unsigned long timersBefore = engine_.scheduler().timerChanges();
    if (!director().mainLoop(stepSec())) return false;
    const bool calm = calmBefore && isCalm() && engine_.scheduler().timerChanges() == timersBefore;
    calmSteps_ = calm ? calmSteps_ + 1 : 0;
    return true;
}

bool HostSession::frame(Canvas* canvas) {
    if (!runStep()) return false;
    if (canvas) director().drawScene(*canvas);
    return true;
}

int HostSession::advance(double elapsedSec, Canvas* canvas) {
    if (!isRunningFrames()) return 0;
    // While only a timer waited the host may have slept until it: that time is the game's.
    const double waitedSec = stepsOfWaiting().value_or(0) * stepSec();
    // A restart skips steps_, so the elapsed time is dropped. Otherwise a timer 120 steps away at
    // 1/60 s raises the cap from 0.25 s to 2.25 s, and the sleep is run in full. Steps cut off by
    // stopSteps() are already subtracted from steps_ and are not made up later.
    const int due = std::exchange(restarting_, false) ? 1 : steps_.stepsFor(elapsedSec, stepSec(), waitedSec);
    stopped_ = false;
    int ran = 0;
    // A step may send the game to the background or close it; the steps after it wait.
    while (ran < due && !stopped_ && runStep()) ++ran;
    if (canvas) draw(*canvas);
    if (isAtRest()) restart();
    return ran;
}

void HostSession::restart() {
    restarting_ = true;
    steps_.reset();
}

bool HostSession::isCalm() const { return director().isSettled() && !engine_.actions().hasRunning(); }

// Asks isCalm() afresh, as input may have been queued since the last step.
bool HostSession::isAtRest() const { return calmSteps_ > 0 && isCalm() && !engine_.scheduler().hasTimers(); }

std::optional<int> HostSession::stepsOfWaiting() const {
    if (calmSteps_ == 0 || !isCalm()) return std::nullopt;
    return engine_.scheduler().stepsUntilDue(stepSec());
}

double HostSession::secondsUntilDue() const {
    // Rest is tested before restarting_: advance() sets that flag on reaching rest, and the other
    // order would answer 0 and keep the host awake.
    if (!isRunningFrames() || isAtRest()) return std::numeric_limits<double>::infinity();
    // After a rest or the background the next advance() runs one step whatever the time.
    const std::optional<int> waiting = stepsOfWaiting();
    if (restarting_ || !waiting) return 0;
    return steps_.secondsUntil(*waiting, stepSec());
}

void HostSession::draw(Canvas& canvas) {
    if (director().drawScene(canvas)) restart();
}

bool HostSession::isRunningFrames() const { return director().isAnimating(); }

// The flag is set before the hook, so a nested call returns false. Whether steps run is the
// director's answer in isRunningFrames(), not this flag's.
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
    // No time passes in the background: the first frame back runs one step.
    restart();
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

namespace {
// Measures the area the design is drawn in, not the whole surface: 1.2 times the design size gives
// set 1, 1.3 times gives set 2.
int contentScaleIn(Size pixels, Size design, FitMode mode) {
    return contentScaleFor(ScreenFit(pixels, design, mode).area().size, design);
}
}  // namespace

void HostSession::setDrawableSize(Size pixels) {
    engine_.resources().setContentScale(contentScaleIn(pixels, designSize(), fitMode_));
}

int HostSession::contentScaleOn(Size pixels, FitMode mode) {
    return contentScaleIn(pixels, kDesignSize, mode);
}

// Does not pick the art set again; setDrawableSize() does that with the mode stored here.
void HostSession::setFitMode(FitMode mode) {
    fitMode_ = mode;
    if (GLView* view = director().openGLView()) view->setFitMode(mode);
}

}  // namespace engine
