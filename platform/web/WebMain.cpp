#include "platform/web/WebGlContext.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace platform::web {
namespace {

constexpr const char* kCanvas = "#canvas";

// Everything the page runs, for the page's whole life.
struct WebApp {
    WebApp(bool printEvents, engine::FitMode fit)
        : gl(kCanvas),
          host({.assetRoot = "/assets", .dataDir = "/data", .printEvents = printEvents, .fit = fit}) {}

    WebGlContext gl;
    WebHost host;
};

// Global because the browser forces it: its main loop and the page's calls into the module
// (riddle_play_again, riddle_art_set_loaded) reach the game through no object of ours.
WebApp* theApp = nullptr;

// A wait shorter than this goes on in animation frames rather than a timeout.
constexpr double kShortestPauseMs = 1000.0 / 30;

// Whether the page is asking for animation frames.
bool looping = false;

EM_BOOL onAnimationFrame(double nowMs, void* data);

void requestFrames(WebApp& app) {
    if (std::exchange(looping, true)) return;
    emscripten_request_animation_frame_loop(onAnimationFrame, &app);
}

void onDue(void* data) { requestFrames(*static_cast<WebApp*>(data)); }

EM_BOOL onGamepadConnected(int, const EmscriptenGamepadEvent*, void* data) {
    requestFrames(*static_cast<WebApp*>(data));
    return EM_FALSE;
}

EM_BOOL onAnimationFrame(double nowMs, void* data) {
    WebApp& app = *static_cast<WebApp*>(data);
    const double startMs = emscripten_performance_now();
    const engine::Size css = app.gl.cssSize();
    const engine::Size pixels = app.gl.fitDrawingBuffer(css);
    const bool pads = platform::web::readGamepads(app.host);
    const bool drawn = app.host.animationFrame(nowMs, css, pixels);
    WebPage::frameDone(app.host.framesRun(), drawn, emscripten_performance_now() - startMs);
    // With nothing to show for a while the page stops asking for frames: the browser spends
    // main-thread time on every frame asked for, drawn or not. Gamepads have no events for
    // their buttons, so while one is connected the frames go on to read it.
    const double waitMs = app.host.msUntilDue(nowMs);
    if (pads || waitMs < kShortestPauseMs) return EM_TRUE;
    looping = false;
    if (std::isfinite(waitMs)) emscripten_set_timeout(onDue, waitMs, &app);
    return EM_FALSE;
}

bool hasArgument(int argc, char** argv, const char* wanted) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], wanted) == 0) return true;
    return false;
}

}  // namespace
}  // namespace platform::web

// The overlay's "Play again" button: the closed game starts anew.
extern "C" EMSCRIPTEN_KEEPALIVE void riddle_play_again() {
    if (platform::web::theApp) platform::web::theApp->host.launch();
}

// Whether the game is at rest (nothing would change on screen until input): tests wait on it.
extern "C" EMSCRIPTEN_KEEPALIVE int riddle_is_at_rest() {
    return platform::web::theApp && platform::web::theApp->host.isAtRest();
}

// The page saw the canvas change size (riddle_page.js): a cleared canvas is drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void riddle_request_frame() {
    if (platform::web::theApp) platform::web::requestFrames(*platform::web::theApp);
}

// The page mounted part `part` of the art set of `scale` (WebPage::loadArtSet).
extern "C" EMSCRIPTEN_KEEPALIVE void riddle_art_set_loaded(int scale, int part) {
    if (platform::web::theApp) platform::web::theApp->host.artSetLoaded(scale, part);
}

// The page mounted the sounds (after WebPage::firstScreenUp).
extern "C" EMSCRIPTEN_KEEPALIVE void riddle_sounds_arrived() {
    if (platform::web::theApp) platform::web::theApp->host.soundsArrived();
}

// The page's Web Audio callback pulls the mix here (riddle_sound.js).
extern "C" EMSCRIPTEN_KEEPALIVE void riddle_audio_render(std::int16_t* out, int frames) {
    if (platform::web::theApp && out && frames > 0) platform::web::theApp->host.renderAudio(out, frames);
}

int main(int argc, char** argv) {
    // The page passes --stretch for index.html?fit=stretch.
    static platform::web::WebApp app(platform::web::hasArgument(argc, argv, "--events"),
                                     platform::web::hasArgument(argc, argv, "--stretch")
                                         ? engine::FitMode::Stretch
                                         : engine::FitMode::Aspect);
    if (!app.gl.isValid()) {
        std::fprintf(stderr, "riddle: this browser has no WebGL\n");
        return 1;
    }
    platform::web::theApp = &app;
    platform::web::listenToPage(platform::web::kCanvas, app.host);
    app.host.setFrameRequest([] { platform::web::requestFrames(app); });
    emscripten_set_gamepadconnected_callback(&app, EM_FALSE, platform::web::onGamepadConnected);
    app.host.launch();
    return 0;
}
