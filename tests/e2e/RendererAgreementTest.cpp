// The GLES2 renderer against SDL's software one, on every screen of the review screenshot
// set: each shot taken by both, compared over the whole frame and over each picture drawn.

#include "tests/e2e/ReviewShots.h"
#include "tests/support/FrameAgreement.h"
#include "tests/support/Pictures.h"

#include <cstdlib>
#include <iostream>
#include <map>

namespace e2e {
namespace {

TEST(RendererAgreement, EveryReviewShotOnGles2MatchesTheSoftwareReference) {
    testsupport::TempDir scratch;
    const fs::path sdl = scratch.path() / "sdl", gles2 = scratch.path() / "gles2";
    ASSERT_TRUE(takeShots(sdl, "")) << readFile(sdl.string() + ".log");
    ASSERT_TRUE(takeShots(gles2, "--renderer gles2")) << readFile(gles2.string() + ".log");
    int compared = 0;
    for (const auto& [shot, scene] : shotsIn(gles2)) {
        SCOPED_TRACE(shot);
        const engine::RgbaPixels reference = testsupport::readPictureFile(sdl / shot);
        const engine::RgbaPixels frame = testsupport::readPictureFile(gles2 / shot);
        const auto boxes = testsupport::drawnBoxes(scene, {800, 480}, frame.width, frame.height);
        const testsupport::Agreement whole = testsupport::compareFrames(reference, frame);
        std::cout << shot << ": " << 100 * whole.shareWithin32() << " % within 32, "
                  << 100 * whole.shareWithin4() << " % within 4, largest " << whole.largest << ", "
                  << boxes.size() << " pictures\n";
        EXPECT_FALSE(boxes.empty());
        for (const std::string& why : testsupport::disagreements(reference, frame, boxes))
            ADD_FAILURE() << why;
        ++compared;
    }
    EXPECT_EQ(compared, 21);
}

}  // namespace
}  // namespace e2e
