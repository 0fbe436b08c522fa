/*
 * Draws one level-like scene off screen with the GLES2 renderer and with SDL's software renderer,
 * and compares the two frames around each drawn picture. The fixture builds the scene, the list of
 * boxes its pictures cover and the software frame that serves as reference. FaultyCanvas then
 * spoils one picture at a time, to show that the comparison would notice. The last test leaves the
 * scene aside and counts how many pictures each canvas keeps uploaded as their owners come and go.
 */
#include "platform/desktop/OffscreenDrawing.h"

#include "engine/host/Engine.h"
#include "engine/image/Image.h"
#include "engine/render/gles2/Gles2Canvas.h"
#include "engine/render/sdl/SdlCanvas.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneDump.h"
#include "engine/scene/Sprite.h"
#include "tests/support/FrameAgreement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using platform::desktop::RendererKind;

// Used as both frame and design size, so one design unit is one pixel in every frame here.
constexpr engine::Size kDesign{800, 480};

// The pictures of a level screen from the shipped art, some scaled, some see-through.
std::unique_ptr<engine::Node> levelLikeScene(engine::Engine& engine) {
    // Ten pictures are added in drawing order: two panels, backdrop, board, three wheels at x 320,
    // 370 and 420, play button, riddle and letter. A change in their number also changes the
    // counts the tests below expect.
    auto root = std::make_unique<engine::Node>(engine);
    // The door's panels show through the open part of the backdrop.
    root->addChild(engine::Sprite::create(engine, "Level1to20/left1.png"))->setPosition(127, 238);
    root->addChild(engine::Sprite::create(engine, "Level1to20/right1.png"))->setPosition(193, 238);
    auto* bg = root->addChild(engine::Sprite::create(engine, "Level1to20/bg5.png"));
    bg->setPosition(400, 240);
    auto* board = root->addChild(engine::Sprite::create(engine, "Level1to20/board.png"));
    board->setPosition(505.5f, 231);
    for (int i = 0; i < 3; ++i) {
        auto* wheel = root->addChild(engine::Sprite::create(engine, "Level1to20/image6.png"));
        wheel->setPosition(320.0f + 50 * float(i), 96);
    }
    auto* play = root->addChild(engine::Sprite::create(engine, "Image/play1.png"));
    play->setPosition(150, 330);
    play->setScale(1.15f);
    auto riddle = engine::Label::createWithBMFont(
        engine, "Level1to20/text.fnt", "Never resting, never still.", engine::TextHAlignment::Center, 300);
    riddle->setPosition(520.5f, 300);
    root->addChild(std::move(riddle));
    auto letter = engine::Label::createWithSystemFont(engine, "G", "arial.ttf", 34);
    letter->setColor({255, 0, 0});
    letter->setPosition(413, 91);
    root->addChild(std::move(letter));
    return root;
}

// Draws as told, except that the picture drawn `faultyDraw`-th goes through `fault`.
class FaultyCanvas final : public engine::Canvas {
public:
    using Fault = std::function<void(engine::Canvas&, const std::shared_ptr<const engine::Image>&,
                                     const engine::Transform&, engine::Size, engine::Color3, float)>;
    // Holds `inner` by reference, so that canvas must outlive this one. Draws are numbered from 0,
    // so a faultyDraw of -1 spoils nothing.
    FaultyCanvas(engine::Canvas& inner, int faultyDraw, Fault fault)
        : inner_(inner),
          faultyDraw_(faultyDraw),
          fault_(std::move(fault)) {}

    void beginFrame() override { inner_.beginFrame(); }
    void endFrame() override { inner_.endFrame(); }
    void clear(engine::Color3 c) override { inner_.clear(c); }
    void drawImage(const std::shared_ptr<const engine::Image>& image, const engine::Transform& world,
                   engine::Size box, engine::Color3 tint, float opacity) override {
        // Every picture is counted, spoiled or not, and the count is not reset by beginFrame(), so
        // one FaultyCanvas serves one frame. An empty fault falls through to a normal draw.
        if (draws_++ == faultyDraw_ && fault_) return fault_(inner_, image, world, box, tint, opacity);
        inner_.drawImage(image, world, box, tint, opacity);
    }
    void fadeToBlack(float alpha) override { inner_.fadeToBlack(alpha); }
    engine::Size designSize() const override { return inner_.designSize(); }

private:
    engine::Canvas& inner_;
    int draws_ = 0;
    int faultyDraw_;
    Fault fault_;
};

// Makes a new FaultyCanvas for each frame, so the numbering starts at 0 again. The clear matters
// because the same drawing is reused for many frames and old pixels would show through.
engine::RgbaPixels drawWith(platform::desktop::OffscreenDrawing& drawing, const engine::Node& scene,
                            int faultyDraw = -1, FaultyCanvas::Fault fault = {}) {
    FaultyCanvas canvas(drawing.canvas(), faultyDraw, std::move(fault));
    canvas.beginFrame();
    canvas.clear({0, 0, 0});
    scene.visit(canvas, {}, 1);
    canvas.endFrame();
    return drawing.readPixels();
}

class OffscreenDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        gles2_ = platform::desktop::makeOffscreenDrawing(
            RendererKind::Gles2, engine::ScreenFit(kDesign, kDesign, engine::FitMode::Stretch), error);
        ASSERT_NE(gles2_, nullptr) << error;
        sdl_ = platform::desktop::makeOffscreenDrawing(
            RendererKind::Sdl, engine::ScreenFit(kDesign, kDesign, engine::FitMode::Stretch), error);
        scene_ = levelLikeScene(engine_);
        boxes_ = testsupport::drawnBoxes(engine::dumpNode(*scene_), kDesign, 800, 480);
        // Drawn once without a fault; both comparison tests measure GLES2 frames against this
        // software frame.
        reference_ = drawWith(*sdl_, *scene_);
    }

    // Declared before the scene, so it is destroyed after the nodes that were created with it.
    engine::Engine engine_{{.assetRoot = RIDDLE_SOURCE_ASSETS}};
    std::unique_ptr<platform::desktop::OffscreenDrawing> gles2_, sdl_;
    std::unique_ptr<engine::Node> scene_;
    std::vector<testsupport::DrawnBox> boxes_;
    engine::RgbaPixels reference_;
};

TEST_F(OffscreenDrawingTest, Gles2DrawsTheScenesPicturesAsTheSoftwareReferenceDoes) {
    // Guards the comparison below, which looks only at the listed boxes: with an empty or short
    // list it could pass without having checked every picture.
    ASSERT_EQ(boxes_.size(), 10u);
    const engine::RgbaPixels frame = drawWith(*gles2_, *scene_);
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 480);
    for (const std::string& why : testsupport::disagreements(reference_, frame, boxes_)) ADD_FAILURE() << why;
}

// The comparison is only worth its pass if one wrong picture fails it, whichever it is, as
// long as the fault shows at all (a see-through part may lie under an opaque picture).
TEST_F(OffscreenDrawingTest, AComparisonOfTheFramesCatchesOneWrongPicture) {
    struct Case {
        const char* name;
        FaultyCanvas::Fault fault;
    };
    const Case cases[] = {
        {"wrongTint",
         [](engine::Canvas& c, const auto& image, const auto& world, auto box, engine::Color3 t, float o) {
             // Halves green and blue and pulls red down: a white tint of (255, 255, 255) becomes
             // (128, 127, 127), and the red letter's (255, 0, 0) becomes (128, 0, 0).
             c.drawImage(image, world, box,
                         {std::uint8_t(255 - t.r / 2), std::uint8_t(t.g / 2), std::uint8_t(t.b / 2)}, o);
         }},
        {"upsideDown",
         [](engine::Canvas& c, const auto& image, const auto& world, auto box, engine::Color3 t, float o) {
             // Maps y to box.height - y before the world transform, so in a box 100 high 10
             // becomes 90. The picture is flipped but stays within its own box.
             c.drawImage(image, world * engine::Transform{1, 0, 0, -1, 0, box.height}, box, t, o);
         }},
        {"blendingOff",
         [](engine::Canvas& c, const auto& image, const auto& world, auto box, engine::Color3 t, float o) {
             // Works on a copy, as the image is shared and const. Every fourth byte from index 3
             // is alpha, and 255 makes the see-through parts solid.
             engine::RgbaPixels solid = image->pixels();
             for (std::size_t i = 3; i < solid.bytes.size(); i += 4) solid.bytes[i] = 255;
             c.drawImage(std::make_shared<const engine::Image>(std::move(solid)), world, box, t, o);
         }},
    };
    // The sound frame comes from the same renderer as the spoiled ones, so a difference between
    // them is due to the fault and not to the renderer.
    const engine::RgbaPixels right = drawWith(*gles2_, *scene_);
    int caught = 0;
    for (const Case& c : cases) {
        for (int picture = 0; picture < int(boxes_.size()); ++picture) {
            SCOPED_TRACE(testing::Message() << c.name << " on " << boxes_[std::size_t(picture)].what);
            const engine::RgbaPixels wrong = drawWith(*gles2_, *scene_, picture, c.fault);
            // A fault that changes no channel by more than 32 is taken as hidden. It is skipped
            // and not counted, since the comparison cannot be asked to find it.
            if (testsupport::compareFrames(right, wrong).largest <= 32) continue;
            EXPECT_FALSE(testsupport::disagreements(reference_, wrong, boxes_).empty());
            ++caught;
        }
    }
    // Keeps the skip above from emptying the test: of 3 faults on 10 pictures, at most 5 may go
    // unseen.
    EXPECT_GE(caught, 25);  // of 30: only some pictures have see-through parts that show
}

}  // namespace

namespace {

// How many pictures `canvas` holds uploaded, whichever renderer it is.
std::size_t uploadsOf(engine::Canvas& canvas) {
    // The pointer cast gives null for another canvas type, whereas the reference cast below
    // throws, so an unknown renderer fails the test instead of giving a wrong count.
    if (auto* sdl = dynamic_cast<engine::SdlCanvas*>(&canvas)) return sdl->uploadedCount();
    return dynamic_cast<engine::gles2::Gles2Canvas&>(canvas).textureCount();
}

TEST_F(OffscreenDrawingTest, BothRenderersKeepAPicturesUploadWhileItIsHeldAndFreeItOnceItIsNot) {
    for (auto* drawing : {sdl_.get(), gles2_.get()}) {
        SCOPED_TRACE(drawing == sdl_.get() ? "sdl" : "gles2");
        engine::Canvas& canvas = drawing->canvas();
        auto red = std::make_shared<const engine::Image>(engine::RgbaPixels::transparent(4, 4));
        auto blue = std::make_shared<const engine::Image>(engine::RgbaPixels::transparent(8, 8));
        const auto frame = [&](std::initializer_list<const engine::Image*> shown) {
            canvas.beginFrame();
            canvas.clear({0, 0, 0});
            // The list copies both pointers, but only for the length of the loop. By endFrame()
            // the copies are gone, and `red` and `blue` are the only owners this test has left.
            for (const auto& p : {red, blue})
                if (p && std::find(shown.begin(), shown.end(), p.get()) != shown.end())
                    canvas.drawImage(p, {1, 0, 0, 1, 0, 0}, {10, 10}, engine::kWhite, 1);
            canvas.endFrame();
            drawing->readPixels();
            return uploadsOf(canvas);
        };
        // The canvas may still hold uploads from the scene drawn in SetUp(), so the counts below
        // are relative to this one.
        const std::size_t before = frame({});
        EXPECT_EQ(frame({red.get(), blue.get()}), before + 2);
        // Still held (by a scene that does not show it now, or the cache): kept, not uploaded again.
        EXPECT_EQ(frame({red.get()}), before + 2) << "an undrawn picture still held lost its upload";
        // Drops the last owner, so the next frame should free the upload. The lambda captured
        // `blue` by reference and now skips it as null.
        blue.reset();
        EXPECT_EQ(frame({red.get()}), before + 1) << "a picture nobody holds kept its upload";
        red.reset();
        EXPECT_EQ(frame({}), before);
    }
}

}  // namespace
