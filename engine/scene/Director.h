#pragma once

#include "engine/host/GLView.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class Scene;

// Runs one scene at a time and drives the frame. One frame, in this order: deliver the
// input queued since the last frame (dropped while a fade runs), run actions, run ticks,
// run due timers, advance the fade, start a scene change asked for during the frame.
class Director {
public:
    explicit Director(Engine& engine);
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    GLView* openGLView() const { return view_.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view) { view_ = std::move(view); }
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float animationInterval() const { return animationInterval_; }

    // Makes `scene` the running scene at once, without a fade.
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene through a fade through black lasting `fadeSec`. The change
    // starts at the end of the current frame; the old scene is freed when the fade ends.
    void replaceScene(std::unique_ptr<Scene> scene, float fadeSec);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return fade_ != nullptr; }
    // Whether the next frame has no input to deliver, no fade to advance and no scene change
    // to start.
    bool isSettled() const { return !fade_ && !pending_ && input_.empty(); }

    // Stops the frame loop: frames do nothing and no time passes until startAnimation.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void queueTouch(TouchPhase phase, int id, Vec2 designPoint);
    void queueKeyReleased(KeyCode code);
    // A step of whatever lies under `designPoint`: +1 forward, -1 back (the mouse wheel, the
    // right button).
    void queueStep(Vec2 designPoint, int steps);

    // Runs one frame of `dt` seconds; returns false (and does nothing) while stopped.
    bool mainLoop(float dt);
    // Draws what the screen shows now, the fade included, as one frame of `canvas`; true when
    // it was the first drawing of the scene a fade brings in, which decodes and uploads that
    // scene's pictures and so may have taken long.
    bool drawScene(Canvas& canvas) const;

private:
    void drawFrame(Canvas& canvas) const;
    // `scene` with the margins' picture it names, if any.
    void drawShown(const Scene& scene, Canvas& canvas) const;
    struct Fade;
    struct QueuedInput {
        enum class Kind { Touch, Key, Step } kind;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        int steps = 0;
    };

    void deliverInput();
    void advanceFade(float dt);
    void startPendingChange();
    void announceRunning();

    Engine& engine_;
    std::unique_ptr<GLView> view_;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Fade> fade_;
    std::unique_ptr<Scene> pending_;
    float pendingFadeSec_ = 0;
    std::vector<QueuedInput> input_;
    std::vector<QueuedInput> delivering_;
    float animationInterval_ = 1.0f / 60;
    bool animating_ = true;
};

}  // namespace engine
