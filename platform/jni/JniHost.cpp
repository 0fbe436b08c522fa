/*
 * Runs one game session at a time for a Java host, from not started to running to shut down, and
 * from there to running again. surfaceReady launches the session, and frame advances it by the
 * clock's step and draws through a canvas tied to the GL context last seen by surfaceCreated.
 * Touches and keys go to the session or, once a recording has begun, to the recording instead. The
 * application moves into the session at launch and comes back at shutdown for the next start. The
 * audio thread shares the mixer pointer under audioMutex_.
 */
#include "platform/jni/JniHost.h"

#include "platform/jni/CurrentGlContext.h"
#include "platform/jni/StartCheck.h"

#include "engine/host/HostLog.h"
#include "engine/host/HostSession.h"
#include "engine/render/gles2/Gles2Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDump.h"
#include "game/app/RequiredAssets.h"
#include "game/screens/SoundSwitch.h"
#include "platform/common/EventPrinter.h"
#include "platform/common/SessionRecording.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::jni {
namespace {

engine::Size frameSizeOf(int width, int height) { return {float(width), float(height)}; }

// Only logs; what follows is up to the caller. launch() returns at once, so a later surfaceReady()
// can try again, while frame() shuts the game down.
void refuseStart(const std::string& problem) {
    engine::libraryLog(engine::LogPriority::Error, "the game cannot start: " + problem);
}
}  // namespace

JniHost::JniHost() = default;
JniHost::~JniHost() = default;

void JniHost::adoptApplication(std::unique_ptr<engine::Application> app) { app_ = std::move(app); }

JniHost& jniHost() {
    static JniHost* host = new JniHost;
    return *host;
}

void JniHost::surfaceReady(int width, int height, std::filesystem::path assetDir,
                           std::filesystem::path dataDir) {
    // Compared before the stored size is overwritten. A surface made anew at the same size, say
    // 1080x1920 twice, adds no note to the recording.
    const bool resized = width != surfaceWidth_ || height != surfaceHeight_;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    if (session_) session_->setDrawableSize({float(width), float(height)});
    switch (stage_) {
        // A phone may keep the process and bring a new activity up in it: the game starts anew.
        case Stage::NotStarted:
        case Stage::ShutDown:
            launch(width, height, std::move(assetDir), std::move(dataDir));
            break;
        case Stage::Running:
            if (engine::GLView* view = session_->director().openGLView())
                view->setFrameSize(frameSizeOf(width, height));
            if (resized && recording_ && recording_->hasBegun())
                recording_->note("The surface is now " + std::to_string(width) + "x" +
                                 std::to_string(height) + " pixels.");
            break;
    }
}

// The refusals come before app_ is moved into a session, so the application is still here for
// another try.
void JniHost::launch(int width, int height, std::filesystem::path assetDir, std::filesystem::path dataDir) {
    // A game started over bad files would show buttons of no size or lose its progress.
    if (const auto problem = game::assetRootProblem(assetDir)) return refuseStart(*problem);
    auto check = std::make_unique<game::AssetCheck>(
        assetDir, engine::HostSession::contentScaleOn(frameSizeOf(width, height), fitMode_));
    // An unusable file is named first, as it would be were the data directory good.
    if (const auto problem = dataDirProblem(dataDir))
        return refuseStart(check->verdict() ? unusableAssetProblem(*check->verdict()) : *problem);
    if (!check->splashServes()) return refuseStart(unusableAssetProblem(*check->verdict()));
    if (!eventFile_.empty()) {
        // The "w" empties a file left by an earlier start, and the "e" closes it in a child
        // process that runs another program. A file that will not open is only logged, and the
        // start goes on.
        events_.reset(std::fopen(eventFile_.c_str(), "we"));
        if (events_) printer_ = std::make_unique<platform::common::EventPrinter>(events_.get(), stepsRun_);
        else engine::libraryLog(engine::LogPriority::Error, "cannot print events to " + eventFile_.string());
    }
    stepsRun_ = 0;
    // No step count is ever -1, so a dump asked for before the first step, at count 0, is not
    // taken for a repeat.
    dumpedAt_ = -1;
    // A copy, because dataDir is moved into the configuration below and beginRecording() needs it
    // at the end.
    const std::filesystem::path dataDirOfSession = dataDir;
    auto session =
        std::make_unique<engine::HostSession>(engine::EngineConfig{.assetRoot = std::move(assetDir),
                                                                   .dataDir = std::move(dataDir),
                                                                   .java = &java_,
                                                                   .observer = printer_.get()});
    std::string error;
    // The session stays a local until prepare() succeeds, so a failure leaves session_ null and
    // the stage not Running.
    if (!session->prepare(std::move(app_), error)) {
        engine::libraryLog(engine::LogPriority::Error, error);
        return;
    }
    {
        std::lock_guard lock(audioMutex_);
        session_ = std::move(session);
        mixer_ = &session_->engine().audio().mixer();
    }
    check_ = std::move(check);
    framesRun_ = 0;
    session_->setFitMode(fitMode_);
    session_->setDrawableSize({float(width), float(height)});
    // Every logic step, however many a frame runs: the recording and the test's events count them.
    session_->setStepHook([this] {
        ++stepsRun_;
        // Looked up at each step, since a recording begins only after this hook is set and may
        // stop while the game runs.
        if (recording_ && recording_->hasBegun()) recording_->beforeStep(*session_);
    });
    check_->handSplashPicturesTo(session_->engine().resources());
    // Without this, the first frame of a second game would count the time since the last frame of
    // the first.
    clock_.restart();
    // Set before the launch so that a failed one can be undone: shutdown() returns at once unless
    // the stage is Running.
    stage_ = Stage::Running;
    if (!session_->launch(std::make_unique<engine::GLView>(kViewName, frameSizeOf(width, height)), error)) {
        engine::libraryLog(engine::LogPriority::Error, error);
        shutdown();
        return;
    }
    beginRecording(dataDirOfSession);
}

void JniHost::startRecording(const std::filesystem::path& file) {
    if (recording_) {
        engine::libraryLog(engine::LogPriority::Warn, "startRecording() while recording to " +
                                                          recording_->file().string() +
                                                          " does nothing: call stopRecording() first");
        return;
    }
    if (isRunning()) {
        engine::libraryLog(
            engine::LogPriority::Warn,
            "startRecording() while the game runs does nothing: a recording replays from the "
            "game's start, so call it before surfaceReady() (after shutdown() for a new game)");
        return;
    }
    std::string error;
    // This only prepares the recording. It begins when launch() reaches beginRecording() with a
    // running session.
    recording_ = platform::common::SessionRecording::create(file, error);
    if (!recording_) engine::libraryLog(engine::LogPriority::Error, error);
}

void JniHost::beginRecording(const std::filesystem::path& dataDir) {
    if (!recording_) return;
    std::string error;
    if (recording_->begin(*session_, {float(surfaceWidth_), float(surfaceHeight_)}, dataDir, error)) return;
    engine::libraryLog(engine::LogPriority::Error, error + "; the game goes on unrecorded");
    // With recording_ null, touches and keys go straight to the session again.
    recording_.reset();
}

void JniHost::stopRecording() {
    if (!recording_) {
        warnOnce("stop without start",
                 "stopRecording() with no recording going does nothing: call "
                 "startRecording(path) before surfaceReady() first");
        return;
    }
    if (!recording_->hasBegun())
        engine::libraryLog(
            engine::LogPriority::Info,
            "stopRecording(): no game started since startRecording(), so nothing was written to " +
                recording_->file().string());
    endRecording();
}

// Writes the recording out whole and closes it, if a game was recorded.
void JniHost::endRecording() {
    if (!recording_) return;
    std::string error;
    // finish() is given the session, so shutdown() must come here before it frees it. A recording
    // that never began is just dropped.
    if (recording_->hasBegun() && !recording_->finish(session_.get(), error))
        engine::libraryLog(engine::LogPriority::Error, error);
    recording_.reset();
}

void JniHost::setFitStretch(bool stretch) {
    fitMode_ = stretch ? engine::FitMode::Stretch : engine::FitMode::Aspect;
    if (!isRunning()) return;
    if (recording_ && recording_->hasBegun())
        recording_->note(stretch ? "From here the design is stretched over the surface (fit stretch)."
                                 : "From here the design keeps its shape (fit aspect).");
    session_->setFitMode(fitMode_);
    session_->setDrawableSize({float(surfaceWidth_), float(surfaceHeight_)});
}

void JniHost::surfaceCreated() {
    hasContext_ = true;
    context_ = currentGlContext();
    // The canvas object is kept and only told that its GL names died with the old context; its
    // next drawing makes them again.
    if (canvas_) canvas_->contextLost();
}

bool JniHost::frame() {
    if (!isUsable("frame")) return false;
    // The first frames show the splash while the check of the other files goes on (the view
    // presents each once this returns); they wait for it only once the game would soon leave
    // the splash.
    if (check_ && framesRun_ > 0 && (framesRun_ >= game::kFramesBeforeVerdict || check_->hasEnded())) {
        // Reached in the second frame at the earliest, as framesRun_ is still 0 in the first.
        // After that it is taken as soon as the check has ended, or at kFramesBeforeVerdict frames
        // even if that means waiting.
        const std::optional<std::string> unusable = check_->verdict();
        // The verdict is taken once: with check_ null, later frames skip this block. The text in
        // unusable is a copy and outlives the check.
        check_.reset();
        if (unusable) {
            refuseStart(unusableAssetProblem(*unusable));
            shutdown();
            return false;
        }
    }
    ++framesRun_;
    // Before surfaceCreated() the canvas is null: the logic steps still run and nothing is drawn.
    session_->advance(clock_.step(), canvas());
    // The check of the files the splash does not show waits for the first frame, and runs
    // beside its present.
    if (check_ && framesRun_ == 1) check_->checkTheRest();
    // Input handed to a recording may still be waiting in it. A game at rest must then keep
    // getting frames, or that input would never be delivered.
    const bool holdsInput = recording_ && recording_->holdsInput();
    return session_->isRunningFrames() && (!session_->isAtRest() || holdsInput);
}

long JniHost::nextFrameDelayMs() const {
    if (recording_ && recording_->holdsInput()) return 0;
    const double waitSec = isRunning() ? session_->secondsUntilDue() : HUGE_VAL;
    // Rounded up so the app does not wake before the timer is due: 0.0162 s gives 17 ms, not 16.
    // An infinite wait, as when no game runs, gives -1.
    return std::isfinite(waitSec) ? long(std::ceil(waitSec * 1000)) : -1;
}

bool JniHost::isUsable(std::string_view call) {
    if (isRunning()) return true;
    misuse(call);
    return false;
}

void JniHost::misuse(std::string_view call) {
    const bool ended = stage_ == Stage::ShutDown;
    // The key joins the call and the stage, so frame() warns once before the start ("frame early")
    // and once after a shutdown ("frame ended"), however many times it is called.
    if (!warned_.insert(std::string(call) + (ended ? " ended" : " early")).second) return;
    const std::string start = "surfaceReady(width, height, assetDir, dataDir)";
    engine::libraryLog(
        engine::LogPriority::Warn,
        ended ? std::string(call) + "() after shutdown() does nothing: call " + start +
                    " to start the game again"
              : std::string(call) + "() before the game started does nothing: call " + start + " first");
}

void JniHost::warnOnce(std::string_view key, std::string_view text) {
    if (warned_.insert(std::string(key)).second) engine::libraryLog(engine::LogPriority::Warn, text);
}

// Made once the game has chosen its design size, and again should it change.
engine::Canvas* JniHost::canvas() {
    if (!hasContext_) {
        warnOnce("no context",
                 "frame() before surfaceCreated() draws nothing while the game runs on: call "
                 "surfaceCreated() once the surface's GL context is current");
        return nullptr;
    }
    if (currentGlContext() != context_) {
        // A context the library was not told of: what it made is in the old one, gone or not ours.
        warnOnce("new context",
                 "frame() on a GL context surfaceCreated() was not told of: call surfaceCreated() "
                 "whenever the context is new; the library makes its GL objects again");
        // Takes the current context as ours, so an existing canvas forgets the old GL names before
        // it is used below.
        surfaceCreated();
    }
    const engine::Size design = session_->designSize();
    if (!canvas_ || canvas_->designSize() != design)
        canvas_ = std::make_unique<engine::gles2::Gles2Canvas>(design);
    // Set for each frame, so a resize or a new fit mode shows in the next one without making a new
    // canvas.
    canvas_->setFit(engine::ScreenFit({float(surfaceWidth_), float(surfaceHeight_)}, design, fitMode_));
    return canvas_.get();
}

std::size_t JniHost::textureCount() const { return canvas_ ? canvas_->textureCount() : 0; }

void JniHost::touch(engine::TouchPhase phase, int id, float x, float y) {
    // Indexed by the value of the phase, so the order must match engine::TouchPhase.
    static constexpr const char* kNames[] = {"touchBegan", "touchMoved", "touchEnded", "touchCancelled"};
    if (!isUsable(kNames[int(phase)])) return;
    if (!recording_ || !recording_->hasBegun()) return session_->touchOnScreen(phase, id, {x, y});
    // The recording takes the touch in design coordinates, by the view's mapping at this moment,
    // not in surface pixels. With no view the touch is dropped.
    if (const engine::GLView* view = session_->director().openGLView())
        recording_->touch(phase, id, view->screenToDesign({x, y}));
}

void JniHost::keyReleased(int keyCode) {
    if (!isUsable("keyReleased")) return;
    if (recording_ && recording_->hasBegun()) recording_->key(engine::KeyCode(keyCode));
    else session_->keyReleased(engine::KeyCode(keyCode));
}

void JniHost::pause() {
    // enterBackground() must stand before the recording tests, or the session would not be paused
    // when nothing is recorded. The recording hears of it only when that call returns true.
    if (isUsable("pause") && session_->enterBackground() && recording_ && recording_->hasBegun())
        recording_->background();
}

// No time passes in the background: the first frame back is a first frame.
void JniHost::resume() {
    if (!isUsable("resume") || !session_->enterForeground()) return;
    clock_.restart();
    if (recording_ && recording_->hasBegun()) recording_->foreground();
}

void JniHost::shutdown() {
    if (!isRunning()) return;
    // Before the session goes: a recording in progress is written out whole.
    if (recording_ && recording_->hasBegun()) endRecording();
    check_.reset();
    // GL names are per context: freeing ours in another one would free what it made.
    if (canvas_ && currentGlContext() != context_) canvas_->contextLost();
    canvas_.reset();
    {
        // Taking the lock waits out a mix in progress; later calls to renderAudio() find no mixer
        // and write silence.
        std::lock_guard lock(audioMutex_);
        mixer_ = nullptr;
        // Taken out before the session is destroyed, or the next start would have no application
        // to prepare.
        app_ = session_->releaseApplication();
        session_.reset();
    }
    // The session had the printer as its observer and the printer writes to the events file, so
    // they go in this order: session, printer, file.
    printer_.reset();
    events_.reset();
    stage_ = Stage::ShutDown;
}

void JniHost::printEventsTo(const std::filesystem::path& file) { eventFile_ = file; }

void JniHost::printDump() {
    // One a step is enough: frames that ran none show what the last one did.
    if (dumpedAt_ == stepsRun_) return;
    dumpedAt_ = stepsRun_;
    if (printer_ && isRunning() && session_->director().runningScene())
        printer_->print("dump", {{"scene", engine::dumpNode(*session_->director().runningScene())}});
}

void JniHost::toggleSound() {
    if (!isRunning()) return;
    // The recording is told, but the switch is also thrown here at once, unlike touches and keys,
    // which go to the recording instead.
    if (recording_ && recording_->hasBegun()) recording_->sound();
    game::SoundSwitch::toggle(session_->engine());
}

void JniHost::renderAudio(std::int16_t* out, int frames) {
    std::lock_guard lock(audioMutex_);
    // Silence fills two samples a frame, left and right: 480 frames are 960 values.
    if (mixer_) mixer_->render(out, frames);
    else std::fill(out, out + 2 * std::size_t(frames), std::int16_t(0));
}

std::optional<std::string> JniHost::runningScreen() const {
    if (!isRunning()) return std::nullopt;
    const engine::Scene* scene = session_->director().runningScene();
    if (!scene) return std::nullopt;
    // Copied into a string of its own, so the answer stays good after the scene is gone.
    return std::string(scene->screenName());
}

}  // namespace platform::jni
