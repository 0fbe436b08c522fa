#pragma once

#include "engine/host/Application.h"
#include "engine/host/Engine.h"
#include "engine/host/GLView.h"
#include "engine/input/Touch.h"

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
// A frame: frame(dtSec, canvas) runs the logic of one frame of `dtSec` seconds (input queued
// since the last frame, actions, ticks, timers, the scene change), then draws what the screen
// shows onto `canvas`, when the host gives one (null: a host that draws nothing, or draws
// later with draw()). The host chooses the time: stepSec() headless, the measured time capped
// in the window, the measured time on the phone. In the background no frame runs and
// frame() returns false, drawing nothing.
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

    // One frame of `dtSec` seconds, drawn onto `canvas` when not null. False (nothing run or
    // drawn) while the game is in the background.
    bool frame(float dtSec, Canvas* canvas);
    // Draws what the screen shows now onto `canvas`, without running a frame.
    void draw(Canvas& canvas) const;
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
    // resize: it picks the art set (contentScaleFor); a change of set loads the pictures again.
    void setDrawableSize(Size pixels);
    int contentScale() const { return engine_.resources().contentScale(); }
    // The length of one logic step: the director's animation interval, which the game sets at
    // launch (1/60 s), read by every host from here so that all step alike.
    float stepSec() const { return director().animationInterval(); }

private:
    Engine engine_;
    // After the engine, so it goes first: its hooks may use the engine to the end.
    std::unique_ptr<Application> app_;
    bool launched_ = false;
    bool inBackground_ = false;
};

}  // namespace engine
