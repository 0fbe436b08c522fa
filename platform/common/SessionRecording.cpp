/*
 * Keeps a live session and its replay script in step. touch() and key() only queue input;
 * beforeStep() takes it off the queue, gives it to the session and to the recorder in the same
 * order, then records the frame. begin() has to come before the first step, or the heading would
 * land after recorded input. The script grows in the recorder's memory, so a write to disk
 * replaces the whole file with the text so far.
 */
#include "platform/common/SessionRecording.h"

#include "engine/host/HostLog.h"
#include "engine/host/HostSession.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileBytes.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <system_error>

namespace platform::common {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kStoreName = "store.json";

// Rounds to whole pixels rather than cutting off: 1079.6 by 2340 gives "1080x2340".
std::string sizeText(engine::Size size) {
    return std::to_string(long(std::lround(size.width))) + "x" +
           std::to_string(long(std::lround(size.height)));
}

// store.json as the game will read it, on one line, for the reader of the heading.
std::string storeAtStart(const fs::path& dataDir) {
    std::error_code ec;
    if (!fs::exists(dataDir / kStoreName, ec)) return "none (the replay's --data-dir starts empty)";
    const auto bytes = engine::readFileBytes(dataDir / kStoreName, 4096, nullptr);
    if (!bytes) return "not shown, over 4 KB or unreadable (give the replay a --data-dir holding it)";
    std::string text(bytes->begin(), bytes->end());
    // One space for each line break character, so a CR LF pair leaves two; the heading's entry
    // stays on one line.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text + " (give the replay a --data-dir holding it)";
}

}  // namespace

SessionRecording::SessionRecording(fs::path file) : file_(std::move(file)) {}
SessionRecording::~SessionRecording() = default;

std::unique_ptr<SessionRecording> SessionRecording::create(fs::path file, std::string& error) {
    const std::string name = file.filename().string();
    std::error_code ec;
    // A bare name such as "run.txt" has an empty parent path, which the folder check below would
    // refuse, so "." stands in for it.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::string why;
    // The first check that fails gives the reason. The store's name is matched as a prefix:
    // "store.json.tmp" is refused too, "my-store.json" is not. access() comes last, once the
    // folder is known to exist, and errno is read straight after it.
    if (name.empty() || name == "." || name == "..") why = "names no file";
    else if (name.rfind(kStoreName, 0) == 0)
        why = "is named as the progress file is, which a recording never writes";
    else if (fs::is_directory(file, ec)) why = "is a directory";
    else if (!fs::is_directory(folder, ec)) why = "its folder " + folder.string() + " is not a directory";
    else if (::access(folder.c_str(), W_OK | X_OK) != 0) why = std::strerror(errno);
    if (!why.empty()) {
        error = "cannot record to " + file.string() + ": " + why;
        return nullptr;
    }
    // Made absolute now, so later writes reach the same file even if the working directory
    // changes. The constructor is private, which rules out make_unique.
    return std::unique_ptr<SessionRecording>(new SessionRecording(fs::absolute(file, ec)));
}

bool SessionRecording::begin(const engine::HostSession& session, engine::Size surface,
                             const fs::path& dataDir, std::string& error) {
    const bool stretched = session.fitMode() == engine::FitMode::Stretch;
    recorder_->comment("Riddle Wheels as played on a phone, in logic steps of exactly 1/60 s.");
    recorder_->comment("Replay: riddle --headless --screen " + sizeText(surface) +
                       (stretched ? " --fit stretch" : "") + " --script FILE");
    recorder_->comment("The surface: " + sizeText(surface) + " pixels, the design " +
                       (stretched ? "stretched over it (fit stretch)" : "kept in its shape (fit aspect)") +
                       "; touches are in design pixels, so they land alike at any --screen.");
    recorder_->comment("store.json at the start: " + storeAtStart(dataDir));
    // Set before the write, so hasBegun() is true even when the write fails; the heading stays in
    // the recorder for the next one.
    begun_ = true;
    return writeOut(false, error);
}

void SessionRecording::touch(engine::TouchPhase phase, int id, engine::Vec2 designPoint) {
    // Pointer 3 goes down and claims the recording; pointer 5 going down is then dropped. When 3
    // lifts, the claim ends, but moves of 5 are still dropped, since only a new Began can claim.
    if (phase == engine::TouchPhase::Began && !finger_) finger_ = id;
    if (finger_ != id) {
        if (phase == engine::TouchPhase::Began && !saidSecondFinger_) {
            saidSecondFinger_ = true;
            const std::string text = "a second finger (pointer " + std::to_string(id) +
                                     ") is not given to the game while recording: a script has one finger";
            engine::libraryLog(engine::LogPriority::Info, text);
            recorder_->comment(text);
        }
        return;
    }
    // Ended or cancelled alike: the natives have no cancel, and a script none either.
    const bool lifts = phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled;
    held_.push_back(
        {.isKey = false, .phase = lifts ? engine::TouchPhase::Ended : phase, .point = designPoint});
    // Released only after the lift is queued, so the game gets the end of the touch it saw begin.
    if (lifts) finger_.reset();
}

void SessionRecording::key(engine::KeyCode code) {
    Input in;
    in.isKey = true;
    in.key = code;
    held_.push_back(in);
}

void SessionRecording::beforeStep(engine::HostSession& session) {
    // Up to and including the first key: the script's `key` line runs this step.
    auto end = std::find_if(held_.begin(), held_.end(), [](const Input& in) { return in.isKey; });
    // Moves past the key to include it: of a held move, key and lift, this step takes the move and
    // the key, and the lift waits. Without a key, the whole queue goes.
    if (end != held_.end()) ++end;
    for (auto in = held_.begin(); in != end; ++in) {
        if (in->isKey) {
            session.keyReleased(in->key);
            recorder_->key(in->key);
        } else {
            // The script's finger is touch 0.
            session.touch(in->phase, 0, in->point);
            recorder_->touch(in->phase, in->point);
        }
    }
    held_.erase(held_.begin(), end);
    // Recorded for steps without input as well, so the gaps between inputs keep their length.
    recorder_->frame();
}

void SessionRecording::background() {
    // Recorded before the write, so the checkpoint on disk already holds it.
    recorder_->background();
    writeOutOrSay();
}

void SessionRecording::foreground() { recorder_->foreground(); }

std::string SessionRecording::text(bool finished) const {
    // The closing line is added to the returned text, not to the recorder, so a checkpoint's
    // ending never turns up in the middle of a later write.
    return recorder_->text() +
           (finished ? "# The end of the recording.\n"
                     : "# The recording goes on past here: this is what was played up to the last write.\n");
}

bool SessionRecording::writeOut(bool finished, std::string& error) {
    const engine::AtomicWriteResult written = engine::writeFileAtomically(file_, text(finished));
    if (written.replaced) return true;
    error = "cannot write the recording " + file_.string() + ": " + written.reason;
    return false;
}

void SessionRecording::writeOutOrSay() {
    std::string error;
    // The write comes first in the condition, so each checkpoint is tried even after a failure was
    // logged; only the logging happens once.
    if (writeOut(false, error) || saidWriteFailure_) return;
    saidWriteFailure_ = true;
    engine::libraryLog(engine::LogPriority::Error, error);
}

bool SessionRecording::finish(engine::HostSession* session, std::string& error) {
    // Past the script's end, so the replay leaves it out.
    for (const Input& in : held_) {
        // With a session, the whole queue goes at once, past any key, because no script step has
        // to match it now.
        if (!session) break;
        if (in.isKey) session->keyReleased(in.key);
        else session->touch(in.phase, 0, in.point);
    }
    held_.clear();
    return writeOut(true, error);
}

}  // namespace platform::common
