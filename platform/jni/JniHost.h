#pragma once

#include "engine/Touch.h"
#include "platform/jni/JniJavaStaticCalls.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class HostSession;
}

namespace riddle::jni {

// The engine a Java host drives, and where it stands in its life. Every call comes from the
// game-loop thread, one at a time. Before surfaceReady, and after shutdown until the next
// surfaceReady, calls do nothing.
class JniHost {
public:
    // The name of the view installed ahead of launch, as the phone's surface.
    static constexpr const char* kViewName = "RiddleSurface";

    JniHost();
    ~JniHost();
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Starts the game (anew after a shutdown) on a surface of `width` x `height` pixels; while
    // it runs, a later call (a surface made anew or resized) only changes the frame size. Bad
    // assets or data directory (see startProblem) leave it not started, with one log line.
    void surfaceReady(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir);
    void frame();
    // A touch in screen pixels (origin top-left), delivered on the next frame.
    void touch(engine::TouchPhase phase, int id, float x, float y);
    void keyReleased(int keyCode);
    void pause();
    void resume();
    void shutdown();

    bool isRunning() const { return stage_ == Stage::Running; }
    // The screen the running scene shows; none while the game does not run.
    std::optional<std::string> runningScreen() const;

private:
    enum class Stage { NotStarted, Running, ShutDown };

    void launch(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir);

    Stage stage_ = Stage::NotStarted;
    JniJavaStaticCalls java_;
    std::unique_ptr<engine::HostSession> session_;
};

// The one host of the process. It is never destroyed: at exit the VM may already be gone.
JniHost& jniHost();

}  // namespace riddle::jni
