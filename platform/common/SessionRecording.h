#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "platform/common/ScriptRecorder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HostSession;
}

namespace platform::common {

// A session on a host whose input comes between its frames (the phone library), written as
// the headless script that replays it step for step: `riddle --headless --script FILE`.
//
// What the script cannot say is kept from the game as well, so that the replay sees what
// the game saw: the script has one finger, so while recording the game hears one finger (the
// first down while none is; others are dropped until it is lifted, as the window does);
// a script's `key` runs its step at once, so input that comes after a key in the same step
// waits for the next step. Input is therefore held here and handed to the session as each
// step begins (beforeStep, from the session's step hook), each line written just before the
// step that delivers it.
//
// The file: written whole and atomically (engine::writeFileAtomically) when the game starts,
// each time it goes to the background (where a phone may kill the app) and at finish(), never
// line by line. A killed app leaves the recording as of its last start or background: a script
// that replays to that moment, or the file as it was. Nothing here writes store.json.
class SessionRecording {
public:
    // A recording into `file`, checked for being writable without writing it yet: its folder
    // exists and takes files, it is not a folder, and it is not the store's (no name of
    // store.json's). Null with a one-line reason in `error` otherwise.
    static std::unique_ptr<SessionRecording> create(std::filesystem::path file, std::string& error);
    ~SessionRecording();
    SessionRecording(const SessionRecording&) = delete;
    SessionRecording& operator=(const SessionRecording&) = delete;

    const std::filesystem::path& file() const { return file_; }
    bool hasBegun() const { return begun_; }

    // The game started on a `surface` of that many pixels: the heading (the surface, the fit,
    // store.json as it is in `dataDir`, read only) is written out. False with a one-line
    // reason when the file cannot be written.
    bool begin(const engine::HostSession& session, engine::Size surface, const std::filesystem::path& dataDir,
               std::string& error);
    // A comment in the script for a change the replay need not make (the surface, the fit).
    void note(std::string_view text) { recorder_->comment(text); }

    // Input in design pixels, held until a step delivers it.
    void touch(engine::TouchPhase phase, int id, engine::Vec2 designPoint);
    void key(engine::KeyCode code);
    // Whether input waits for a step.
    bool holdsInput() const { return !held_.empty(); }
    // A step begins: hands `session` what it delivers and writes it down.
    void beforeStep(engine::HostSession& session);

    // Sound and music switched now (toggleSound()), not at a step: so is the script's `sound`.
    void sound() { recorder_->sound(); }
    // The game went to the background (written out at once) or came back.
    void background();
    void foreground();

    // Writes the whole recording out for the last time; false with a reason when it cannot.
    // Input still held goes to `session` unrecorded when the game runs on (null: it ends).
    bool finish(engine::HostSession* session, std::string& error);
    // The script as it stands, with a last comment saying whether it is whole.
    std::string text(bool finished) const;

private:
    struct Input {
        bool isKey = false;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        engine::Vec2 point;
        engine::KeyCode key = engine::KeyCode::Back;
    };

    explicit SessionRecording(std::filesystem::path file);
    bool writeOut(bool finished, std::string& error);
    // Says once on the host log that a checkpoint was not written.
    void writeOutOrSay();

    std::filesystem::path file_;
    std::unique_ptr<ScriptRecorder> recorder_ = ScriptRecorder::inMemory();
    std::vector<Input> held_;
    std::optional<int> finger_;  // the pointer the game hears while recording
    bool saidSecondFinger_ = false;
    bool saidWriteFailure_ = false;
    bool begun_ = false;
};

}  // namespace platform::common
