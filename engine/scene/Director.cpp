#include "engine/scene/Director.h"

#include "engine/host/Engine.h"
#include "engine/host/EngineObserver.h"
#include "engine/image/Image.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"

#include <utility>

namespace engine {

// A fade through black: the outgoing scene darkens over the first half, the incoming one
// brightens over the second. Both scenes run (and tick) meanwhile.
struct Director::Fade {
    std::unique_ptr<Scene> incoming;
    float durationSec;
    double elapsedSec = 0;
    // Whether the incoming scene has been drawn: its labels are composed by then.
    bool incomingDrawn = false;

    double half() const { return durationSec / 2.0; }
    // From the middle on only the incoming scene is drawn.
    bool showsIncoming() const { return elapsedSec >= half(); }
};

Director::Director(Engine& engine) : engine_(engine) {
    input_.reserve(16);
    delivering_.reserve(16);
}

Director::~Director() {
    if (fade_) fade_->incoming->onExit();
    if (running_) running_->onExit();
}

Size Director::visibleSize() const { return view_ ? view_->visibleSize() : kDesignSize; }
Vec2 Director::visibleOrigin() const { return view_ ? view_->visibleOrigin() : Vec2{0, 0}; }

void Director::announceRunning() {
    if (auto* observer = engine_.observer()) observer->onSceneRunning(running_->screenName());
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (running_) running_->onExit();
    running_ = std::move(scene);
    running_->onEnter();
    announceRunning();
}

void Director::replaceScene(std::unique_ptr<Scene> scene, float fadeSec) {
    // The newest request wins; a scene asked for and then replaced is never shown.
    pending_ = std::move(scene);
    pendingFadeSec_ = fadeSec;
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 designPoint) {
    input_.push_back({QueuedInput::Kind::Touch, phase, id, designPoint, KeyCode::Back});
}

void Director::queueKeyReleased(KeyCode code) {
    input_.push_back({QueuedInput::Kind::Key, TouchPhase::Ended, 0, {}, code});
}

void Director::queueStep(Vec2 designPoint, int steps) {
    input_.push_back({QueuedInput::Kind::Step, TouchPhase::Ended, 0, designPoint, KeyCode::Back, steps});
}

bool Director::mainLoop(float dt) {
    if (!animating_) return false;
    deliverInput();
    engine_.actions().update(dt);
    engine_.scheduler().runTicks(dt);
    engine_.scheduler().runTimers(dt);
    advanceFade(dt);
    startPendingChange();
    engine_.audio().logicStep();
    return true;
}

void Director::deliverInput() {
    // Swapped out first, since a handler may queue more input for the next frame.
    delivering_.swap(input_);
    input_.clear();
    if (!fade_ && running_) {
        for (const QueuedInput& in : delivering_) {
            switch (in.kind) {
                case QueuedInput::Kind::Key:
                    engine_.events().dispatchKeyReleased(in.key);
                    break;
                case QueuedInput::Kind::Step:
                    engine_.events().dispatchStep(in.point, in.steps);
                    break;
                case QueuedInput::Kind::Touch:
                    engine_.events().dispatchTouch(in.phase, Touch(in.id, in.point), *running_);
                    break;
            }
        }
    }
    delivering_.clear();
}

void Director::advanceFade(float dt) {
    if (!fade_) return;
    const bool showedOutgoing = !fade_->showsIncoming();
    fade_->elapsedSec += dt;
    // Past the middle the outgoing scene is never drawn again: its pictures (and their uploads)
    // go before the incoming scene's first draw uploads its own, not beside them.
    if (showedOutgoing && fade_->showsIncoming()) {
        running_->releasePictures();
        engine_.resources().dropUnusedPictures();
    }
    if (fade_->elapsedSec < fade_->durationSec - 1e-6) return;
    running_->onExit();
    running_ = std::move(fade_->incoming);
    fade_.reset();
    engine_.resources().dropUnused();
    announceRunning();
}

void Director::startPendingChange() {
    if (!pending_ || fade_) return;
    if (!running_) {
        runWithScene(std::move(pending_));
        return;
    }
    fade_ = std::make_unique<Fade>(Fade{std::move(pending_), pendingFadeSec_});
    fade_->incoming->onEnter();
    if (auto* observer = engine_.observer())
        observer->onTransition(fade_->incoming->screenName(), pendingFadeSec_);
}

bool Director::drawScene(Canvas& canvas) const {
    canvas.beginFrame();
    drawFrame(canvas);
    canvas.endFrame();
    // The incoming scene's first frame composed its labels from the fonts' pages; their pixels
    // (a riddle font's page is 8 MB at twice the resolution) go now instead of at the fade's
    // end, beside every picture of the new screen.
    if (!fade_ || !fade_->showsIncoming() || std::exchange(fade_->incomingDrawn, true)) return false;
    engine_.resources().dropFontPagePixels();
    return true;
}

void Director::drawShown(const Scene& scene, Canvas& canvas) const {
    // The picture is asked for only where it shows: a screen the design area covers never loads it.
    if (const std::string_view art = scene.marginArt(); !art.empty() && canvas.leavesMargins()) {
        // Past the picture's reach the margins take its outermost colour, which it fades to.
        if (auto surround = engine_.resources().image(art); surround && !surround->empty())
            canvas.drawMargins(surround, surround->cornerColor());
    }
    scene.visit(canvas, {}, 1.0f);
}

void Director::drawFrame(Canvas& canvas) const {
    canvas.clear({0, 0, 0});
    if (!fade_) {
        if (running_) drawShown(*running_, canvas);
        return;
    }
    const bool incoming = fade_->showsIncoming();
    drawShown(incoming ? *fade_->incoming : *running_, canvas);
    const double progress = fade_->half() > 0 ? fade_->elapsedSec / fade_->half() : 1;
    canvas.fadeToBlack(float(incoming ? 2 - progress : progress));
}

}  // namespace engine
