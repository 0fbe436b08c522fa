#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/Touch.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform::common {

// Writes the game as played as a headless script that replays it: each input on its own
// line before the frame that delivers it, and the frames between inputs as `frames N`.
// Touches are the script's one finger, in design pixels. The window writes the lines through
// to its file as they happen, so a run that ends early keeps what it recorded; the phone keeps
// them in memory (text()) and writes the file out whole at moments of its own.
class ScriptRecorder {
public:
    // Creates (or empties) `file` and writes through to it; on failure returns null and a
    // one-line reason in `error`.
    static std::unique_ptr<ScriptRecorder> create(const std::filesystem::path& file, std::string& error);
    // Keeps the script in memory only, for a host that writes it out itself.
    static std::unique_ptr<ScriptRecorder> inMemory();
    // Writes the frames counted since the last input.
    ~ScriptRecorder();
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // A touch queued for the next frame, in design pixels.
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    // A key queued for the next frame. The script's `key NAME` runs that frame itself, so
    // the host must run the next frame before taking any other input.
    void key(engine::KeyCode code);
    // A step at `point` (design pixels) queued for the next frame; like a key, its `step`
    // line runs that frame.
    void step(engine::Vec2 point, int steps);
    void background();
    void foreground();
    // Sound and music switched at once, between frames, as the phone's toggleSound() does.
    void sound();
    // One frame ran.
    void frame();
    // A `# text` line, for the reader: the replay skips it.
    void comment(std::string_view text);

    // What an in-memory recorder holds so far, the frames since the last input included.
    std::string text() const;

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

    explicit ScriptRecorder(FilePtr out) : out_(std::move(out)) {}
    void writeInput(const std::string& line);
    void writeLine(const std::string& line);
    void writeFrames();

    FilePtr out_;  // null: the lines go to text_
    std::string text_;
    long pendingFrames_ = 0;
    // The frame a `key` or `step` line runs, not yet seen run.
    bool owesKeyFrame_ = false;
    bool reportedFailure_ = false;
};

}  // namespace platform::common
