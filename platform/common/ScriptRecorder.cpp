#include "platform/common/ScriptRecorder.h"

#include "engine/host/HostLog.h"
#include "engine/input/KeyNames.h"

#include <cerrno>
#include <cstring>

namespace platform::common {
namespace {

const char* touchCommand(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "down";
        case engine::TouchPhase::Moved:
            return "move";
        default:
            return "up";
    }
}

// Nine significant digits bring a 32-bit float back exactly when the script is read.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

}  // namespace

std::unique_ptr<ScriptRecorder> ScriptRecorder::create(const std::filesystem::path& file,
                                                       std::string& error) {
    // Close-on-exec, so a browser the game opens does not hold the file.
    FilePtr out(std::fopen(file.c_str(), "we"));
    if (!out) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<ScriptRecorder> recorder(new ScriptRecorder(std::move(out)));
    // The heading is written through at once, so a file that opens but takes nothing (a full
    // disk, /dev/full) is refused at the start instead of losing the whole recording.
    if (std::fputs("# Riddle Wheels as played in a window, on frames of exactly 1/60 s.\n"
                   "# Replay: riddle --headless --script FILE\n",
                   recorder->out_.get()) < 0 ||
        std::fflush(recorder->out_.get()) != 0) {
        error = "cannot write the recording " + file.string() + ": " + std::strerror(errno);
        recorder->reportedFailure_ = true;  // said here, not again when it closes
        return nullptr;
    }
    return recorder;
}

std::unique_ptr<ScriptRecorder> ScriptRecorder::inMemory() {
    return std::unique_ptr<ScriptRecorder>(new ScriptRecorder(nullptr));
}

ScriptRecorder::~ScriptRecorder() {
    if (!out_) return;
    writeFrames();
    // Closed here rather than by the handle, since a failed close means a lost recording.
    if (std::fclose(out_.release()) != 0 && !reportedFailure_)
        engine::libraryLog(engine::LogPriority::Error,
                           std::string("cannot finish the recording: ") + std::strerror(errno));
}

void ScriptRecorder::touch(engine::TouchPhase phase, engine::Vec2 point) {
    writeInput(std::string(touchCommand(phase)) + " " + number(point.x) + " " + number(point.y));
}

void ScriptRecorder::key(engine::KeyCode code) {
    writeInput("key " + engine::keyName(code));
    owesKeyFrame_ = true;
}

void ScriptRecorder::step(engine::Vec2 point, int steps) {
    writeInput("step " + number(point.x) + " " + number(point.y) + " " + std::to_string(steps));
    owesKeyFrame_ = true;
}

void ScriptRecorder::background() { writeInput("background"); }

void ScriptRecorder::foreground() { writeInput("foreground"); }

void ScriptRecorder::sound() { writeInput("sound"); }

void ScriptRecorder::frame() {
    if (owesKeyFrame_) owesKeyFrame_ = false;
    else ++pendingFrames_;
}

void ScriptRecorder::writeFrames() {
    if (pendingFrames_ == 0) return;
    const long n = pendingFrames_;
    pendingFrames_ = 0;
    writeLine("frames " + std::to_string(n));
}

void ScriptRecorder::writeInput(const std::string& line) {
    // Frames counted so far ran before this input; a key frame still owed never ran (the game
    // was stopped), just as the replay's `key` runs none while stopped.
    writeFrames();
    owesKeyFrame_ = false;
    writeLine(line);
}

void ScriptRecorder::comment(std::string_view text) { writeLine("# " + std::string(text)); }

std::string ScriptRecorder::text() const {
    return pendingFrames_ == 0 ? text_ : text_ + "frames " + std::to_string(pendingFrames_) + "\n";
}

void ScriptRecorder::writeLine(const std::string& line) {
    if (!out_) {
        text_ += line;
        text_ += '\n';
        return;
    }
    if (std::fprintf(out_.get(), "%s\n", line.c_str()) < 0 || std::fflush(out_.get()) != 0) {
        if (!reportedFailure_)
            engine::libraryLog(engine::LogPriority::Error,
                               std::string("cannot write the recording: ") + std::strerror(errno));
        reportedFailure_ = true;
    }
}

}  // namespace platform::common
