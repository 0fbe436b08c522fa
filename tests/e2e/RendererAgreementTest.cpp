// The GLES2 renderer against SDL's software one, on every screen of the review screenshot
// set: each shot taken by both, compared over the whole frame and over each picture drawn.

#include "tests/e2e/RiddleProgram.h"
#include "tests/support/FrameAgreement.h"
#include "tests/support/Pictures.h"

#include <cstdlib>
#include <iostream>
#include <map>

namespace e2e {
namespace {

// Runs tools/screenshots.sh with `flags`, keeping each shot's scene; false when it fails.
bool takeShots(const fs::path& out, const std::string& flags) {
    const fs::path script = RIDDLE_SCREENSHOTS_SCRIPT;
    const std::string command = "KEEP_SCENES=1 RIDDLE_FLAGS='" + flags + "' '" + script.string() + "' '" +
                                programPath().string() + "' '" + out.string() + "' > '" + out.string() + ".log' 2>&1";
    return std::system(command.c_str()) == 0;
}

// Each shot of one run with the scene dumped just before it, in the order they were taken.
std::vector<std::pair<std::string, nlohmann::json>> shotsOfRun(const fs::path& scriptFile, const fs::path& events) {
    std::vector<std::string> shots;
    for (const std::string& line : lines(readFile(scriptFile)))
        if (line.rfind("screenshot ", 0) == 0) shots.push_back(fs::path(line.substr(11)).filename().string());
    std::vector<nlohmann::json> dumps;
    for (const std::string& line : lines(readFile(events))) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.value("event", "") == "dump") dumps.push_back(event["scene"]);
    }
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (std::size_t i = 0; i < shots.size() && i < dumps.size(); ++i) out.emplace_back(shots[i], dumps[i]);
    EXPECT_EQ(shots.size(), dumps.size()) << scriptFile;
    return out;
}

TEST(RendererAgreement, EveryReviewShotOnGles2MatchesTheSoftwareReference) {
    testsupport::TempDir scratch;
    const fs::path sdl = scratch.path() / "sdl", gles2 = scratch.path() / "gles2";
    ASSERT_TRUE(takeShots(sdl, "")) << readFile(sdl.string() + ".log");
    ASSERT_TRUE(takeShots(gles2, "--renderer gles2")) << readFile(gles2.string() + ".log");
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(gles2)) {
        if (entry.path().extension() != ".script") continue;
        fs::path events = entry.path();
        for (const auto& [shot, scene] : shotsOfRun(entry.path(), events.replace_extension(".events"))) {
            SCOPED_TRACE(shot);
            const engine::RgbaPixels reference = testsupport::readPictureFile(sdl / shot);
            const engine::RgbaPixels frame = testsupport::readPictureFile(gles2 / shot);
            const auto boxes = testsupport::drawnBoxes(scene, {800, 480}, frame.width, frame.height);
            const testsupport::Agreement whole = testsupport::compareFrames(reference, frame);
            std::cout << shot << ": " << 100 * whole.shareWithin32() << " % within 32, " << 100 * whole.shareWithin4()
                      << " % within 4, largest " << whole.largest << ", " << boxes.size() << " pictures\n";
            EXPECT_FALSE(boxes.empty());
            for (const std::string& why : testsupport::disagreements(reference, frame, boxes)) ADD_FAILURE() << why;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 21);
}

}  // namespace
}  // namespace e2e
