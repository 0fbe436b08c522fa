#pragma once

#include "engine/host/Application.h"
#include "engine/host/Engine.h"
#include "engine/host/GLView.h"
#include "engine/host/StepAccumulator.h"
#include "engine/input/Touch.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Canvas;

// One run of the game inside a host: the engine, the launch and the frame, the same for the
// window, the headless runner, the JNI library and the browser.
//
// Ownership: the session owns the engine (which owns the director, the scenes and the store)
// and the application object the host hands it; nothing is global, so sessions may run side
// by side in one process. It does not own the Java calls or the observer named in the config
// (the host does; they must outlive the session), nor any canvas handed to frame() or draw().
//
// Starting, in this order, once per session:
//   HostSession session({.assetRoot = ..., .dataDir = ..., .java = &calls, .observer = &seen});
//   auto attrs = session.prepare(engine::loadEntry(startHook, nullptr), error);
//                                          // the application the game's start hook made, and
//                                          // its surface attributes; nullopt + reason on failure
//   ...make the surface with *attrs...
//   session.launch(view, error);           // installs `view` (or lets the game make its own
//                                          // when null), then applicationDidFinishLaunching
// start() does both for a host whose surface needs no attributes. A host that runs the start
// hook once per process (the phone library, from its load) takes the application back with
// releaseApplication() when the session ends, to hand it to the next one.
//
// Time: the logic runs in fixed steps of stepSec() on every host (input queued since the
// last step, actions, ticks, timers, the scene change), so every host behaves as the headless
// runner does, step for step. The headless runner calls frame(canvas): one step, then a
// drawing. The window, the phone and the browser call advance(elapsedSec, canvas) once per
// host frame with the wall time since the previous one: as many steps as that time calls for,
// then one drawing. In the background no step runs and nothing is drawn.
//
// Rest: once isAtRest() the next step would change nothing that shows, so a host may stop
// stepping and drawing until input comes (or the game comes back from the background); the
// first host frame after a rest runs one step, as no time passed for the game. While only
// timers wait, secondsUntilDue() says how long the host may sleep before its next frame; the
// time slept is the game's, run as whole steps by the next advance(), so each timer fires on
// the step it would in the headless runner:
//   for (;;) { session.advance(elapsed, &canvas); sleep(session.secondsUntilDue()) or until input; }
//
// Input is given in design pixels (origin bottom-left, y up) or, from a host that knows only
// its surface, in screen pixels (origin top-left) mapped through the view; both take effect
// on the next frame.
class HostSession {
public:
    explicit HostSession(EngineConfig config);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Takes `app` (what the game's start hook made) and asks it for the attributes of its
    // drawing surface. Null with a one-line reason when there is no application.
    std::optional<GLContextAttrs> prepare(std::unique_ptr<Application> app, std::string& error);
    // Installs `view` (null: the game makes its own) and launches the game; false with a
    // one-line reason when it did not finish launching. Call after prepare() succeeded.
    bool launch(std::unique_ptr<GLView> view, std::string& error);
    // prepare() then launch(), for a host whose surface is already there or not needed.
    bool start(std::unique_ptr<Application> app, std::unique_ptr<GLView> view, std::string& error);
    // Gives the application back (null when there is none), for a host that keeps one
    // application across sessions; the session then runs no more hooks.
    std::unique_ptr<Application> releaseApplication();
    bool isLaunched() const { return launched_; }

    // One logic step, drawn onto `canvas` when not null. False (nothing run or drawn) while
    // the game is in the background.
    bool frame(Canvas* canvas);
    // One host frame `elapsedSec` seconds of wall time after the previous one: the steps that
    // time calls for (StepAccumulator), then one drawing onto `canvas` when not null, whether or
    // not a step ran (a GL surface must be drawn each time it is shown). The first frame, the
    // first after the background and the first after a rest run one step. Returns the steps
    // run; 0, drawing nothing, in the background.
    int advance(double elapsedSec, Canvas* canvas);
    // Called as every logic step begins, on every host, advance() and frame() alike: what must
    // follow the game's clock exactly (a frame counter, the sound mix, a recording) hangs here.
    void setStepHook(std::function<void()> beforeEachStep) { stepHook_ = std::move(beforeEachStep); }
    // Ends the current advance() after the step running now (the game asked to close: the
    // handler that asked runs to its end, no step after it).
    void stopSteps() { stopped_ = true; }
    // Whether the next step would change nothing that shows: no action running, no fade or
    // scene change, no input queued and no timer waiting, now and after the step before.
    // Per-frame ticks do not count, but one may answer what the step before it changed (a
    // level sees it is solved in the step its last wheel turns, and opens its door in the
    // next), so rest comes only after a step in which nothing ran.
    bool isAtRest() const;
    // How long from the end of the last advance() the host may wait before its next one, with
    // nothing to show meanwhile: 0 while anything runs or input is queued; while only timers
    // wait, the wall time until the first falls due; infinity at rest and in the background,
    // where only input (or the foreground) wakes the game. Input queued meanwhile makes it 0.
    double secondsUntilDue() const;
    // Draws what the screen shows now onto `canvas`, without running a frame. The drawing that
    // first shows the screen a fade brings in decodes and uploads its pictures and may take
    // long: the next advance() runs one step whatever the time, so the fade goes on from where
    // it was instead of jumping ahead by the time that drawing took.
    void draw(Canvas& canvas);
    // Whether a frame would run now: false in the background.
    bool isRunningFrames() const;

    // Background and foreground; each returns whether the state changed (a second call in
    // a row does nothing).
    bool enterBackground();
    bool enterForeground();
    bool isInBackground() const { return inBackground_; }

    void touch(TouchPhase phase, int id, Vec2 designPoint);
    // A touch in screen pixels of the view's frame; dropped when there is no view.
    void touchOnScreen(TouchPhase phase, int id, Vec2 screenPoint);
    void keyReleased(KeyCode code);
    // A step of whatever lies under `designPoint`: +1 forward, -1 back.
    void step(Vec2 designPoint, int steps);

    Engine& engine() { return engine_; }
    Director& director() { return engine_.director(); }
    const Director& director() const { return engine_.director(); }
    // The design resolution the game chose at launch (kDesignSize before it or without a view).
    Size designSize() const;
    // Tells the session the size in pixels of what it draws into, at start and on every
    // resize: it picks the art set (contentScaleFor) from the size the design area is drawn
    // at there; a change of set loads the pictures again.
    void setDrawableSize(Size pixels);
    // The art set the session picks for a drawable of `pixels` under `mode`, with the default
    // design size: what a host that prepares pictures before the session starts prepares.
    static int contentScaleOn(Size pixels, FitMode mode);
    // How the design area meets the host's surface (Aspect unless the host is told
    // otherwise); the view takes it at launch. Call before setDrawableSize.
    void setFitMode(FitMode mode);
    FitMode fitMode() const { return fitMode_; }
    int contentScale() const { return engine_.resources().contentScale(); }
    // The length of one logic step: the director's animation interval, which the game sets at
    // launch (1/60 s), read by every host from here so that all step alike.
    float stepSec() const { return director().animationInterval(); }

private:
    Engine engine_;
    // After the engine, so it goes first: its hooks may use the engine to the end.
    std::unique_ptr<Application> app_;
    bool runStep();
    void restart();
    // Nothing runs: no action, fade, scene change or input (timers may wait).
    bool isCalm() const;
    // While only timers wait, the steps until the first falls due; none otherwise.
    std::optional<int> stepsOfWaiting() const;

    std::function<void()> stepHook_;
    StepAccumulator steps_;
    bool launched_ = false;
    bool inBackground_ = false;
    // The next advance() runs one step whatever the time: nothing was stepped since the last.
    bool restarting_ = true;
    bool stopped_ = false;
    // Steps in a row that began and ended calm and in which no timer was added, fired or
    // removed.
    int calmSteps_ = 0;
    FitMode fitMode_ = FitMode::Aspect;
};

}  // namespace engine
