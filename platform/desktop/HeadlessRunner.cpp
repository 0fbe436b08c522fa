#include "platform/desktop/HeadlessRunner.h"

#include "platform/desktop/EventPrinter.h"
#include "platform/desktop/HostStandIn.h"
#include "platform/desktop/OffscreenDrawing.h"
#include "platform/desktop/Script.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/LoadEntry.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

namespace desktop {
namespace {

constexpr float kFrameSec = 1.0f / 60;

class Runner {
public:
    explicit Runner(const Options& options)
        : options_(options),
          printer_(stdout, frame_),
          host_(options.missing, printer_),
          engine_({.assetRoot = options.assets, .dataDir = options.dataDir, .java = &host_, .observer = &printer_}) {
        previousLog_ = engine::setHostLogSink(&printer_);
    }
    ~Runner() { engine::setHostLogSink(previousLog_); }

    int run(const std::vector<Command>& commands);

private:
    void start();
    void frames(int n);
    bool execute(const Command& c);
    void touch(engine::TouchPhase phase, engine::Vec2 p) { engine_.director().queueTouch(phase, 0, p); }
    bool screenshot(const std::string& file);

    const Options& options_;
    long frame_ = 0;
    EventPrinter printer_;
    HostStandIn host_;
    engine::Engine engine_;
    engine::LogSink* previousLog_ = nullptr;
    bool makeDrawing(std::string& error);

    std::unique_ptr<OffscreenDrawing> drawing_;  // made on first use
    bool drawEveryFrame_ = false;
};

void Runner::start() {
    engine::loadEntry(nullptr);
    engine::Application* app = engine::Application::getInstance();
    app->initGLContextAttrs();
    app->applicationDidFinishLaunching();
}

void Runner::frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (!engine_.director().isAnimating()) return;  // in the background no frame runs
        ++frame_;
        engine_.director().mainLoop(kFrameSec);
        if (drawEveryFrame_) drawing_->drawFrame(engine_.director());
    }
}

bool Runner::makeDrawing(std::string& error) {
    if (!drawing_) drawing_ = makeOffscreenDrawing(options_.renderer, {800, 480}, error);
    return drawing_ != nullptr;
}

bool Runner::screenshot(const std::string& file) {
    std::string error;
    if (makeDrawing(error) && drawing_->screenshot(engine_.director(), file, error)) return true;
    std::cerr << "riddle: cannot write screenshot " << file << ": " << error << "\n";
    return false;
}

bool Runner::execute(const Command& c) {
    using Kind = Command::Kind;
    engine::Application* app = engine::Application::getInstance();
    switch (c.kind) {
        case Kind::Frames: frames(c.count); break;
        case Kind::Down: touch(engine::TouchPhase::Began, c.a); break;
        case Kind::Move: touch(engine::TouchPhase::Moved, c.a); break;
        case Kind::Up: touch(engine::TouchPhase::Ended, c.a); break;
        case Kind::Tap:
            touch(engine::TouchPhase::Began, c.a);
            touch(engine::TouchPhase::Ended, c.a);
            frames(1);
            break;
        case Kind::Swipe:
            touch(engine::TouchPhase::Began, c.a);
            frames(1);
            touch(engine::TouchPhase::Moved, c.b);
            frames(1);
            touch(engine::TouchPhase::Ended, c.b);
            frames(1);
            break;
        case Kind::Key:
            engine_.director().queueKeyReleased(engine::KeyCode(c.count));
            frames(1);
            break;
        case Kind::Background: app->applicationDidEnterBackground(); break;
        case Kind::Foreground: app->applicationWillEnterForeground(); break;
        case Kind::Dump: printer_.print("dump", {{"scene", engine::dumpNode(*engine_.director().runningScene())}}); break;
        case Kind::Screenshot: return screenshot(c.file);
        case Kind::Quit: return false;
    }
    return true;
}

int Runner::run(const std::vector<Command>& commands) {
    std::string error;
    if (options_.draw && !makeDrawing(error)) {
        std::cerr << "riddle: --draw: " << error << "\n";
        return 2;
    }
    drawEveryFrame_ = options_.draw;
    start();
    int status = 0;
    for (const Command& c : commands) {
        if (execute(c)) continue;
        if (c.kind != Command::Kind::Quit) status = 2;
        break;
    }
    printer_.print("exit", {{"frames", frame_}});
    return status;
}

}  // namespace

int runHeadless(const Options& options) {
    std::string error;
    std::optional<std::vector<Command>> commands;
    if (options.script == "-") {
        commands = parseScript(std::cin, error);
    } else {
        std::error_code ec;
        std::ifstream in(options.script);
        // A directory opens as a stream that reads nothing, which would run an empty script.
        if (!in || std::filesystem::is_directory(options.script, ec)) {
            std::cerr << "riddle: cannot read script " << options.script
                      << (in ? ": is a directory" : ": " + std::string(std::strerror(errno))) << "\n";
            return 2;
        }
        commands = parseScript(in, error);
        if (commands && in.bad()) {
            std::cerr << "riddle: cannot read script " << options.script << ": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    if (!commands) {
        std::cerr << "riddle: " << error << "\n";
        return 2;
    }
    Runner runner(options);
    return runner.run(*commands);
}

}  // namespace desktop
