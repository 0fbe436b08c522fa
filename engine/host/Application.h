#pragma once

#include <cstdint>

namespace engine {

class Engine;

// Bits of the drawing surface's pixel format; zeros leave the choice to the host.
struct GLContextAttrs {
    std::int32_t redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0, depthBits = 0, stencilBits = 0;
    friend constexpr bool operator==(const GLContextAttrs&, const GLContextAttrs&) = default;
};

// The application object the host calls back. The game's start hook makes it; the host
// session that is handed it owns it and gives it its engine before the first hook runs.
class Application {
public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called before the drawing surface exists: the attributes of its pixel format.
    virtual GLContextAttrs initGLContextAttrs() { return {}; }
    // Called once the director exists; returns whether launching succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Gives this application the engine it runs in (null: none). The session that is handed
    // the application does this before any hook above, so every hook may use engine().
    void attachTo(Engine* engine) { engine_ = engine; }
    Engine& engine() const { return *engine_; }
    bool hasEngine() const { return engine_ != nullptr; }

private:
    Engine* engine_ = nullptr;
};

}  // namespace engine
