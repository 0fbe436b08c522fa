#include "engine/host/Application.h"

namespace engine {
namespace {
Application* gInstance = nullptr;
GLContextAttrs gContextAttrs;
}  // namespace

Application::Application() { gInstance = this; }

// Any application ending ends the record, as the host's own application class does.
Application::~Application() { gInstance = nullptr; }

Application* Application::getInstance() { return gInstance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gContextAttrs = attrs; }
GLContextAttrs Application::glContextAttrs() { return gContextAttrs; }

}  // namespace engine
