/*
 * Reads a whole script from a file or standard input, then plays it command by command on a game
 * session with no window. Time moves only through `frames()`: commands such as taps, swipes and
 * keys feed the session and then run the frames that let the game react. Events and the final
 * frame count go out through one printer, while failures go to standard error and give status 2.
 * Drawing and sound recording are optional extras hung on the same loop, and a failed screenshot
 * ends the script early.
 */
#include "platform/desktop/HeadlessRunner.h"

#include "engine/host/HostSession.h"
#include "engine/host/LoadEntry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "game/app/StartHook.h"
#include "game/screens/SoundSwitch.h"
#include "platform/common/EventPrinter.h"
#include "platform/common/HostStandIn.h"
#include "platform/common/ProgramLog.h"
#include "platform/desktop/OffscreenDrawing.h"
#include "platform/desktop/Script.h"
#include "platform/desktop/WavWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

namespace platform::desktop {
namespace {

// Member order matters: the printer is built from `frame_`, the host from the printer, and the
// session keeps pointers to both, so each must be declared after what it uses. `options_` and
// `makeDrawing_` are references, so the caller's objects must outlive the runner.
class Runner {
public:
    Runner(const Options& options, const DrawingFactory& makeDrawing)
        : options_(options),
          makeDrawing_(makeDrawing),
          printer_(stdout, frame_),
          host_(options.missing, printer_),
          session_({.assetRoot = options.assets,
                    .dataDir = options.dataDir,
                    .java = &host_,
                    .observer = &printer_}) {
        // The old sink is kept so that the destructor can put it back while `log_` still exists;
        // otherwise the engine would be left with a pointer to a dead object.
        previousLog_ = engine::setHostLogSink(&log_);
    }
    ~Runner() { engine::setHostLogSink(previousLog_); }

    int run(const Script& script);

private:
    void frames(int n);
    // The mix of one logic step into --audio's file; in the background the device plays on
    // too, and hears the silence the paused mixer gives.
    void recordStep();
    bool execute(const Command& c, const Script& script);
    void touch(engine::TouchPhase phase, engine::Vec2 p) { session_.touch(phase, 0, p); }
    bool screenshot(const std::string& file);

    const Options& options_;
    const DrawingFactory& makeDrawing_;
    long frame_ = 0;
    platform::common::EventPrinter printer_;
    // The library's warnings to standard error, the start hook's line as an event.
    platform::common::ProgramLog log_{&printer_};
    platform::common::HostStandIn host_;
    engine::HostSession session_;
    engine::LogSink* previousLog_ = nullptr;
    bool makeDrawing(std::string& error);
    // The screen the runner draws on: --screen, else the design size times --scale.
    engine::Size screenSize() const;
    engine::ScreenFit fit() const { return {screenSize(), session_.designSize(), options_.fit}; }

    std::unique_ptr<OffscreenDrawing> drawing_;  // made on first use
    bool drawEveryFrame_ = false;
    std::unique_ptr<WavWriter> audio_;
    std::vector<std::int16_t> step_;
};

// Two 16-bit samples, left and right, go out for each mixer frame, matching the 2 channels the
// file was created with. `write` is given the count of samples, not of frames or bytes.
void Runner::recordStep() {
    if (!audio_) return;
    step_.resize(2 * std::size_t(engine::Mixer::kFramesPerStep));
    session_.engine().audio().mixer().render(step_.data(), engine::Mixer::kFramesPerStep);
    audio_->write(step_.data(), step_.size());
}

// The running state is asked again on each turn, since a frame may change it. With audio on,
// `frames(3)` in the background writes three steps of sound but leaves `frame_` as it was. A count
// of zero or less does nothing.
void Runner::frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (session_.isRunningFrames()) {
            // Counted before the frame runs, so the first frame is number 1 while it is being
            // worked on.
            ++frame_;
            session_.frame(drawEveryFrame_ ? &drawing_->canvas() : nullptr);
        } else if (!audio_) {
            return;  // in the background no frame runs
        }
        recordStep();
    }
}

// Keeps the first drawing it makes and returns it to all later callers, so the fit is read only
// once. On failure `drawing_` stays null and `error` says why.
bool Runner::makeDrawing(std::string& error) {
    if (drawing_) return true;
    if (!makeDrawing_) {
        error = "this build does not draw";
        return false;
    }
    drawing_ = makeDrawing_(options_.renderer, fit(), error);
    return drawing_ != nullptr;
}

// An explicit screen size wins and the scale is then ignored. Without one, a scale of 2 doubles
// both sides of the design size.
engine::Size Runner::screenSize() const {
    if (options_.screen) return *options_.screen;
    const float scale = float(options_.scale);
    return {engine::kDesignSize.width * scale, engine::kDesignSize.height * scale};
}

bool Runner::screenshot(const std::string& file) {
    std::string error;
    // The order of the test matters: `drawing_` may be used only once `makeDrawing` has succeeded.
    // `error` holds the reason of whichever half failed.
    if (makeDrawing(error) && drawing_->screenshot(session_.director(), file, error)) return true;
    std::cerr << "riddle: cannot write screenshot " << file << ": " << error << "\n";
    return false;
}

// False means stop the script, either for Quit or for a failed screenshot; `run` tells them apart
// by the command's kind.
bool Runner::execute(const Command& c, const Script& script) {
    using Kind = Command::Kind;
    switch (c.kind) {
        case Kind::Frames:
            frames(c.count);
            break;
        case Kind::Down:
            touch(engine::TouchPhase::Began, c.a);
            break;
        case Kind::Move:
            touch(engine::TouchPhase::Moved, c.a);
            break;
        case Kind::Up:
            touch(engine::TouchPhase::Ended, c.a);
            break;
        case Kind::Tap:
            // Press and release both reach the session before the one frame runs, while a swipe
            // gives each of its three phases a frame of its own.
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
            // For a key command `count` carries the key code, not a number of repeats.
            session_.keyReleased(engine::KeyCode(c.count));
            frames(1);
            break;
        case Kind::Step:
            session_.step(c.a, c.count);
            frames(1);
            break;
        case Kind::Background:
            session_.enterBackground();
            break;
        case Kind::Foreground:
            session_.enterForeground();
            break;
        case Kind::Sound:
            game::SoundSwitch::toggle(session_.engine());
            break;
        case Kind::Dump:
            printer_.print("dump", {{"scene", engine::dumpNode(*session_.director().runningScene())}});
            break;
        case Kind::Screenshot:
            return screenshot(script.fileOf(c));
        case Kind::Quit:
            return false;
    }
    return true;
}

int Runner::run(const Script& script) {
    std::string error;
    if (options_.draw && !makeDrawing(error)) {
        std::cerr << "riddle: --draw: " << error << "\n";
        return 2;
    }
    // Set only after the drawing was made, because `frames()` uses `drawing_` without a null check
    // when this is true.
    drawEveryFrame_ = options_.draw;
    if (!options_.audio.empty()) {
        audio_ = WavWriter::create(options_.audio, engine::Mixer::kRate, 2, error);
        if (!audio_) {
            std::cerr << "riddle: --audio: " << error << "\n";
            return 2;
        }
    }
    // Fit and size are set before the start, so the game's entry code already runs with the final
    // screen.
    session_.setFitMode(options_.fit);
    session_.setDrawableSize(screenSize());
    if (!session_.start(engine::loadEntry(game::riddle_app_init, nullptr), nullptr, error)) {
        std::cerr << "riddle: " << error << "\n";
        return 2;
    }
    int status = 0;
    for (const Command& c : script) {
        if (execute(c, script)) continue;
        // Quit is a normal end and keeps status 0; any other command that stops the script is a
        // failure.
        if (c.kind != Command::Kind::Quit) status = 2;
        break;
    }
    printer_.print("exit", {{"frames", frame_}});
    // Reached after an early stop too, so the sound recorded up to a failed screenshot is still
    // finished.
    if (audio_ && !audio_->finish(error)) {
        std::cerr << "riddle: --audio: " << error << "\n";
        if (status == 0) status = 2;
    }
    return status;
}

}  // namespace

int runHeadless(const Options& options, const DrawingFactory& makeDrawing) {
    std::string error;
    std::optional<Script> commands;
    if (options.script == "-") {
        // The script is parsed to its end before a runner exists, so a mistake in its last line
        // means that no command runs.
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
        // A read error can look like the end of the file, and the part read so far may parse well;
        // this keeps a cut-off script from running.
        if (commands && in.bad()) {
            std::cerr << "riddle: cannot read script " << options.script << ": " << std::strerror(errno)
                      << "\n";
            return 2;
        }
    }
    if (!commands) {
        std::cerr << "riddle: " << error << "\n";
        return 2;
    }
    Runner runner(options, makeDrawing);
    return runner.run(*commands);
}

}  // namespace platform::desktop
