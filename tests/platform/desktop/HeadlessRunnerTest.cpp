/*
 * Runs short scripts through runHeadless with a drawing factory supplied by the test, and checks
 * the exit status, the error text and how the drawing was used. The drawing only counts requests
 * for its canvas, so no graphics hardware is needed. One test follows a run that draws, and the
 * other the refusals when no drawing can be had.
 */
#include "platform/desktop/HeadlessRunner.h"

#include "engine/render/DrawList.h"
#include "tests/support/FixtureAssets.h"

#include <gtest/gtest.h>

namespace platform::desktop {
namespace {

// A drawing that keeps what it was asked for: how often its canvas was drawn on, and whether
// a frame was sent off.
class RecordingDrawing final : public OffscreenDrawing {
public:
    explicit RecordingDrawing(int& canvases) : canvases_(canvases) {}
    engine::Canvas& canvas() override {
        ++canvases_;
        return list_;
    }
    // A small blank picture is enough, since the test asks only that a screenshot file is written.
    engine::RgbaPixels readPixels() override { return engine::RgbaPixels::transparent(4, 2); }

private:
    // Refers to the test's own counter, because the runner owns the drawing and the count must
    // still be readable after it is gone.
    int& canvases_;
    engine::DrawList list_{engine::kDesignSize};
};

struct Made {
    RendererKind kind;
    int pixelScale;
};

struct ScriptRun {
    testsupport::TempDir dir;
    Options options;
    std::string err;

    // `@` in the script stands for the run's own folder.
    explicit ScriptRun(std::string script) {
        // Searches from the start after each replacement, so the loop ends only because the
        // folder's own path holds no @.
        for (auto at = script.find('@'); at != std::string::npos; at = script.find('@'))
            script.replace(at, 1, dir.path().string());
        // The stream is a temporary that closes at the end of the statement, so the script is
        // complete on disk before the run opens it.
        std::ofstream(dir.path() / "script.txt") << script;
        options.headless = true;
        options.script = (dir.path() / "script.txt").string();
        options.dataDir = dir.path() / "data";
        options.assets = RIDDLE_SOURCE_ASSETS;
    }
    int operator()(const DrawingFactory& factory) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = runHeadless(options, factory);
        // Both captures must be ended before returning, or the test's own messages would be
        // swallowed. Standard output is thrown away and only the error text is kept.
        testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST(HeadlessRunner, DrawsOnWhatItsFactoryMakesOnceForTheRenderAndScaleAskedFor) {
    ScriptRun run("frames 3\nscreenshot @/shot.png\nframes 2\n");
    run.options.draw = true;
    run.options.renderer = RendererKind::Gles2;
    run.options.scale = 2;
    std::vector<Made> made;
    int canvases = 0;
    const int status = run([&](RendererKind kind, const engine::ScreenFit& fit, std::string&) {
        EXPECT_EQ(fit.design(), engine::kDesignSize);
        // At scale 2 this makes the design size 800 by 480; the factory receives both sizes
        // through the fit.
        EXPECT_EQ(fit.screen(), (engine::Size{1600, 960})) << "the design size times the scale";
        made.push_back({kind, int(fit.screen().width / fit.design().width)});
        return std::make_unique<RecordingDrawing>(canvases);
    });
    EXPECT_EQ(status, 0) << run.err;
    // A single call to the factory serves the whole run, so the screenshot shows the same drawing
    // the frames went to.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, RendererKind::Gles2);
    EXPECT_EQ(made[0].pixelScale, 2);
    // Three frames, the screenshot and two more frames make six requests for the canvas.
    EXPECT_EQ(canvases, 3 + 1 + 2) << "each frame and the screenshot draw on the one drawing";
    EXPECT_TRUE(std::filesystem::exists(run.dir.path() / "shot.png"));
}

TEST(HeadlessRunner, WithoutADrawingOrWithOneThatFailsScreenshotsAndDrawFramesAreRefused) {
    struct Case {
        const char* name;
        bool draw;
        bool factory;
        const char* error;
    };
    // The first case asks for no drawing, so it fails only on reaching the screenshot. The other
    // two ask for one at the outset and fail for the lack of it. The @ stands for the run's folder
    // here too, and is filled in below.
    const Case kCases[] = {
        {"screenshotWithNoFactory", false, false,
         "riddle: cannot write screenshot @/x.png: this build does not draw\n"},
        {"drawWithNoFactory", true, false, "riddle: --draw: this build does not draw\n"},
        {"drawWithAFailingFactory", true, true, "riddle: --draw: no GPU here\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScriptRun run("frames 1\nscreenshot @/x.png\n");
        run.options.draw = c.draw;
        // Left empty, it stands for a build that cannot draw.
        DrawingFactory factory;
        if (c.factory)
            factory = [](RendererKind, const engine::ScreenFit&,
                         std::string& error) -> std::unique_ptr<OffscreenDrawing> {
                error = "no GPU here";
                return nullptr;
            };
        EXPECT_EQ(run(factory), 2);
        std::string error = c.error;
        if (const auto at = error.find('@'); at != std::string::npos)
            error.replace(at, 1, run.dir.path().string());
        // Compares the whole error text, so a second complaint, such as one about the screenshot
        // after --draw was refused, would fail the case.
        EXPECT_EQ(run.err, error);
    }
}

}  // namespace
}  // namespace platform::desktop
