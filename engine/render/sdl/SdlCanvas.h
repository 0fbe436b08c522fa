#pragma once

#include "engine/render/Canvas.h"
#include "engine/render/PictureUploads.h"
#include "engine/render/sdl/AlphaRegions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Point;
struct SDL_Rect;

namespace engine {

// Draws through an SDL renderer: the window's default and, over a software renderer, the
// reference for headless screenshots.
class SdlCanvas final : public Canvas {
public:
    // Draws with `renderer` (not owned, outlives the canvas) into a target `designSize` big
    // whose pixels are in `targetFormat` (an SDL_PixelFormatEnum). Pictures are uploaded in
    // the target's channel order, opaque ones without alpha, so drawing needs no channel swap.
    SdlCanvas(SDL_Renderer* renderer, Size designSize, std::uint32_t targetFormat);
    // The target's size in pixels: the design area is stretched over all of it, each axis on
    // its own, so a larger target shows the pictures at its own resolution.
    void setTargetSize(Size pixels);
    // The design area where `fit` puts it on the target; with margins, the node tree's
    // drawing is clipped to it.
    void setFit(const ScreenFit& fit) override;
    bool leavesMargins() const override { return !fit_.coversScreen(); }
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // A frame's drawing, clipped to the design area; at its end the textures of pictures nobody
    // holds any more are freed.
    void beginFrame() override;
    // Frees them now, between frames: before a frame whose recording composes pictures.
    void freeGoneUploads() { textures_.pruneExpired(); }
    void endFrame() override;
    void clear(Color3 color) override;
    void drawMargins(const std::shared_ptr<const Image>& surround, Color3 beyond) override;
    void drawImage(const std::shared_ptr<const Image>& image, const Transform& world, Size box, Color3 tint,
                   float opacity) override;
    void fadeToBlack(float alpha) override;
    Size designSize() const override { return designSize_; }

    SDL_Renderer* renderer() const { return renderer_; }
    // How many pictures it holds uploaded now.
    std::size_t uploadedCount() const { return textures_.size(); }

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };
    using OwnedTexture = std::unique_ptr<SDL_Texture, TextureDeleter>;
    struct Pixels {
        int width = 0;
        int height = 0;
        friend bool operator==(Pixels, Pixels) = default;
    };
    struct Uploaded {
        OwnedTexture texture;
        // Where the texture is opaque, clear or neither; empty to draw it whole.
        std::vector<AlphaRegion> regions;
        // The picture at the size on screen it keeps being drawn at, that size and its regions.
        OwnedTexture scaled;
        Pixels scaledSize;
        std::vector<AlphaRegion> scaledRegions;
        // The scaled size of the last draw, to tell a fixed scale from a scale in motion.
        Pixels lastScaledSize;
    };

    Uploaded* uploadFor(const std::shared_ptr<const Image>& image);
    // Fills `texture` (of `format`, the picture's size) with the picture's pixels; false on failure.
    static bool uploadInBands(SDL_Texture* texture, const Image& image, std::uint32_t format);
    // A texture and, when it is copied at its own size, its regions.
    struct Drawn {
        SDL_Texture* texture;
        const std::vector<AlphaRegion>* regions;
    };
    // The texture to draw `up` with over `corners`, which `world` placed.
    Drawn textureFor(Uploaded& up, const Image& image, const Transform& world,
                     const SDL_Vertex (&corners)[4]);
    // The texture that draws `up` at `onScreen` pixels unscaled once that size held for two
    // draws running; the picture's own texture until then.
    Drawn textureAt(Uploaded& up, const Image& image, Pixels onScreen);
    OwnedTexture makeScaled(SDL_Texture* source, const Image& image, Pixels size);
    // The regions of `scaled`, a target texture of `size`, read back from it.
    std::vector<AlphaRegion> regionsOf(SDL_Texture* scaled, Pixels size);
    // Copies `texture` to `at` (its top-left corner on the target) a region at a time: the
    // opaque ones without blending, the clear ones not at all.
    void copyByRegions(SDL_Texture* texture, const std::vector<AlphaRegion>& regions, const SDL_Point& at);
    // A copy at the picture's own size, held until the frame ends or something else must draw.
    void copy(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, bool blend);
    // Draws the held copies in order, each without the parts later opaque copies cover.
    void drawHeld();
    // The clear a frame asked for, done unless the first picture covers the whole target.
    void clearNow();
    // Clips drawing to the design area when it leaves margins, or not at all.
    void clipToDesignArea();
    // Writes SDL's reason for a failed upload or draw, once per canvas.
    void reportFailure(const char* what);

    SDL_Renderer* renderer_;
    Size designSize_;
    std::uint32_t opaqueFormat_;
    std::uint32_t alphaFormat_;
    ScreenFit fit_;
    Vec2 pixelsPerDesign_{1, 1};
    Vec2 areaOrigin_{0, 0};   // the design area's top-left corner on the target
    bool wholeScale_ = true;  // a whole number of target pixels per design pixel on both axes
    bool inFrame_ = false;
    struct HeldCopy {
        SDL_Texture* texture;
        int fromX, fromY;
        int x, y, width, height;  // on the target
        bool blend;
    };
    // Within a frame drawn over the whole target, the copies not drawn yet: a backdrop that a
    // wall with a door in it covers is then copied only where the door shows it.
    std::vector<HeldCopy> held_;
    std::optional<Color3> pendingClear_;
    PictureUploads<Uploaded> textures_;
    bool reportedFailure_ = false;
};

}  // namespace engine
