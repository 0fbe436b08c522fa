#pragma once

#include "engine/core/ScreenFit.h"
#include "engine/host/FrameClock.h"
#include "engine/input/Touch.h"
#include "platform/jni/JniJavaStaticCalls.h"

#include <cstdio>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Application;
class Canvas;
class Mixer;
class HostSession;
namespace gles2 {
class Gles2Canvas;
}
}  // namespace engine

namespace game {
class AssetCheck;
}

namespace platform::common {
class EventPrinter;
class SessionRecording;
}  // namespace platform::common

namespace platform::jni {

// The engine a Java host drives, and where it stands in its life. Every call comes from the
// game-loop thread, one at a time, with the surface's GL context current on it (on a phone,
// GLSurfaceView's render thread). Before surfaceReady, and after shutdown until the next
// surfaceReady, calls do nothing.
class JniHost {
public:
    // The name of the view installed ahead of launch, as the phone's surface.
    static constexpr const char* kViewName = "RiddleSurface";

    JniHost();
    ~JniHost();
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Keeps the application the start hook made when the library loaded, for every session
    // this host starts: the hook runs once per process.
    void adoptApplication(std::unique_ptr<engine::Application> app);
    // Starts the game (anew after a shutdown) on a surface of `width` x `height` pixels; while
    // it runs, a later call (a surface made anew or resized) only changes the frame size. Bad
    // assets or data directory leave it not started, with one log line: missing files, a bad
    // data directory or an unusable splash picture at once, any other unusable file in the
    // second frame, once the first has shown the splash.
    void surfaceReady(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir);
    // The GL context current on this thread is new (the old one is gone with everything made
    // in it): drawing makes its GL objects again. Frames draw only once this has been said.
    void surfaceCreated();
    // Runs the logic steps the real time since the previous frame calls for, then draws into
    // the framebuffer bound in the current GL context, the design area fitted into the surface.
    // Whether the game wants another frame: false once it is at rest, until the next input.
    bool frame();
    // After a frame that wants another, how many milliseconds the app may wait before it: 0
    // while anything moves, the time to the next timer while only timers wait; -1 when no frame
    // is wanted until input (at rest, in the background, no game running).
    long nextFrameDelayMs() const;
    // The seed's exact fit (each axis stretched over the whole surface) when `stretch`, else
    // the default: the design's shape kept, centred, with the margins' art around it. Taken at
    // once, before or while the game runs, and kept over a shutdown.
    void setFitStretch(bool stretch);
    // A touch in screen pixels (origin top-left), delivered on the next frame.
    void touch(engine::TouchPhase phase, int id, float x, float y);
    void keyReleased(int keyCode);
    void pause();
    void resume();
    void shutdown();
    // Sound and music off when either is on, else both on; stored, as the menu's speaker does.
    void toggleSound();

    // The app's audio thread (never the game-loop thread): the next `frames` frames of the mix,
    // 48 kHz interleaved 16-bit stereo, into `out`; silence when the game does not run. It
    // waits only while the game thread starts or shuts the game down: every other call on
    // the game thread hands the mixer its requests without waiting on a mix.
    void renderAudio(std::int16_t* out, int frames);

    // Records the next game started (surfaceReady) from its start to stopRecording() or
    // shutdown() as a headless script in `file` (SessionRecording says how). Misuse (a second
    // start, a start while a game runs, a file that cannot be written) is said on the host
    // log and changes nothing.
    void startRecording(const std::filesystem::path& file);
    void stopRecording();

    bool isRunning() const { return stage_ == Stage::Running; }
    // The Java calls the game makes through this host, from any thread.
    JniJavaStaticCalls& java() { return java_; }
    // Where frame times come from: the steady clock unless a test sets another.
    void setClockSource(engine::FrameClock::Source now) { clock_ = engine::FrameClock(std::move(now)); }
    // GL textures the renderer holds for pictures.
    std::size_t textureCount() const;
    // The screen the running scene shows; none while the game does not run.
    std::optional<std::string> runningScreen() const;
    // For tests: from the next start on, what the game does is written to `file` as the
    // headless runner prints it (JSON events a line, `frame` counting logic steps).
    void printEventsTo(const std::filesystem::path& file);
    // For tests: the running scene as a `dump` event among them, unless no step ran since the last.
    void printDump();

private:
    enum class Stage { NotStarted, Running, ShutDown };

    void launch(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir);
    void beginRecording(const std::filesystem::path& dataDir);
    void endRecording();
    // Whether the game runs for `call`; when not, says once what to call first.
    bool isUsable(std::string_view call);
    void misuse(std::string_view call);
    // Logs `text` the first time `key` is seen in the process.
    void warnOnce(std::string_view key, std::string_view text);
    // The canvas over the current GL context, or null before surfaceCreated().
    engine::Canvas* canvas();

    Stage stage_ = Stage::NotStarted;
    JniJavaStaticCalls java_;
    // Between sessions; the running session holds it while it runs.
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::HostSession> session_;
    // Declared after the session, so it goes first: its textures are of the session's pictures.
    std::unique_ptr<engine::gles2::Gles2Canvas> canvas_;
    // The check of the files beside the start, until its verdict is taken.
    std::unique_ptr<game::AssetCheck> check_;
    long framesRun_ = 0;
    engine::FrameClock clock_;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    engine::FitMode fitMode_ = engine::FitMode::Aspect;
    bool hasContext_ = false;        // surfaceCreated() has said a GL context is current
    const void* context_ = nullptr;  // the one it said, whose the canvas's GL objects are
    std::set<std::string> warned_;
    std::unique_ptr<platform::common::SessionRecording> recording_;
    // Tests' event stream (printEventsTo) and the logic steps it counts.
    std::filesystem::path eventFile_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> events_{nullptr, std::fclose};
    std::unique_ptr<platform::common::EventPrinter> printer_;
    long stepsRun_ = 0;
    long dumpedAt_ = -1;
    // The running session's mixer, for the audio thread; set and cleared under audioMutex_
    // around the session's start and end, so a render never reaches a freed mixer.
    std::mutex audioMutex_;
    engine::Mixer* mixer_ = nullptr;
};

// The one host of the process, global because the JVM forces it: its static native methods
// reach the game through no object of ours. It is never destroyed: at exit the VM may
// already be gone.
JniHost& jniHost();

}  // namespace platform::jni
