#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Bits of the drawing surface's pixel format; zeros leave the choice to the host.
struct GLContextAttrs {
    std::int32_t redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0, depthBits = 0, stencilBits = 0;
    friend constexpr bool operator==(const GLContextAttrs&, const GLContextAttrs&) = default;
};

// The application object the host calls back. Making one records it as the process's
// application instance; destroying any application ends that record.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // Called before the drawing surface exists; hands its attributes to setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Called once the director exists; returns whether launching succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs glContextAttrs();
};

}  // namespace engine
