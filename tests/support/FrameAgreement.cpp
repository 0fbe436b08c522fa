/*
 * Measures how far two renderings of a scene differ, pixel by pixel, by the worst of the three
 * colour channels. The scene's JSON dump is walked from the root down, combining transforms, to
 * find the frame pixels each drawn node covers. The final check judges the whole frame and then
 * each of those boxes, with a stricter rule for pictures drawn at their own size than for scaled
 * ones. It gathers every failure as a line of text rather than stopping at the first.
 */
#include "tests/support/FrameAgreement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace testsupport {
namespace {

constexpr double kShareRequired = 0.99;
constexpr int kUnscaledLargest = 32;

// Nodes of other types get no box of their own, but their children are still visited.
bool isDrawn(const std::string& type) {
    return type == "Sprite" || type == "Label" || type == "MenuItem" || type == "Button";
}

// An absent key and a value that is not a number both give the fallback.
float number(const nlohmann::json& node, const char* key, float otherwise) {
    const auto it = node.find(key);
    return it != node.end() && it->is_number() ? it->get<float>() : otherwise;
}

// The position is where the anchor lands, so the origin lies back from it by the scaled anchor
// offset. With width 100, anchorX 0.5, scaleX 2 and x 400, the left edge is at 400 - 50 * 2 = 300.
// Only scale and translation are taken from the dump.
engine::Transform localTransform(const nlohmann::json& node) {
    const float sx = number(node, "scaleX", 1), sy = number(node, "scaleY", 1);
    const float ax = number(node, "anchorX", 0) * number(node, "width", 0);
    const float ay = number(node, "anchorY", 0) * number(node, "height", 0);
    return {sx, 0, 0, sy, number(node, "x", 0) - ax * sx, number(node, "y", 0) - ay * sy};
}

std::string nameOf(const nlohmann::json& node) {
    std::string name = node.value("type", "?");
    if (node.contains("image")) name += " " + node["image"].get<std::string>();
    if (node.contains("text")) name += " \"" + node["text"].get<std::string>() + "\"";
    return name;
}

struct Walk {
    engine::Size design;
    float toFrameX, toFrameY;
    int frameWidth, frameHeight;
    std::vector<DrawnBox> boxes;

    void visit(const nlohmann::json& node, const engine::Transform& parent) {
        // Returning before the children hides the whole subtree of an invisible node.
        if (node.value("visible", true) == false) return;
        const engine::Transform world = parent * localTransform(node);
        const float w = number(node, "width", 0), h = number(node, "height", 0);
        if (isDrawn(node.value("type", "")) && w > 0 && h > 0) add(node, world, w, h);
        if (const auto it = node.find("children"); it != node.end())
            for (const auto& child : *it) visit(child, world);
    }

    void add(const nlohmann::json& node, const engine::Transform& world, float w, float h) {
        const engine::Rect r = engine::transformRect(world, {{0, 0}, {w, h}});
        // Design y grows upwards and frame rows downwards, so the rectangle's top edge gives the
        // first row. Rounding outwards keeps partly covered pixels: with a design height of 480
        // and 1.5 pixels per unit, y from 100 to 150.5 becomes rows 494 up to, but not including,
        // 570.
        PixelRect p{
            int(std::floor(r.minX() * toFrameX)), int(std::floor((design.height - r.maxY()) * toFrameY)),
            int(std::ceil(r.maxX() * toFrameX)), int(std::ceil((design.height - r.minY()) * toFrameY))};
        // Clipping keeps later pixel reads inside the frame; a box wholly outside becomes empty
        // and is dropped.
        p = {std::max(p.x0, 0), std::max(p.y0, 0), std::min(p.x1, frameWidth), std::min(p.y1, frameHeight)};
        if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
        // This is the scale gathered from the node and its ancestors, not the design-to-frame
        // factor. The tolerance absorbs float rounding, and a mirrored node (-1) counts as scaled.
        const bool scaled = std::abs(world.a - 1) > 1e-4f || std::abs(world.d - 1) > 1e-4f;
        boxes.push_back({nameOf(node), p, scaled});
    }
};

std::string describe(const std::string& what, const Agreement& a) {
    std::ostringstream out;
    out.precision(4);
    out << what << ": " << a.pixels << " pixels, " << 100 * a.shareWithin32() << " % within 32, "
        << 100 * a.shareWithin4() << " % within 4, largest difference " << a.largest;
    return out.str();
}

}  // namespace

Agreement compareFrames(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame,
                        PixelRect region) {
    Agreement a;
    // Frames of different sizes cannot be matched pixel to pixel, so the region is reported as
    // wholly different, with no pixel within either limit.
    if (reference.width != frame.width || reference.height != frame.height) {
        a.pixels = region.area();
        a.largest = 255;
        return a;
    }
    // The region is not clipped here, so the caller must keep it inside both frames.
    for (int y = region.y0; y < region.y1; ++y)
        for (int x = region.x0; x < region.x1; ++x) {
            const std::uint8_t* p = reference.at(x, y);
            const std::uint8_t* q = frame.at(x, y);
            int worst = 0;
            // The fourth byte, alpha, is left out. Differences of 3, 0 and 10 make the worst 10,
            // which counts within 32 but not within 4.
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(p[c]) - int(q[c])));
            ++a.pixels;
            a.within4 += worst <= 4;
            a.within32 += worst <= 32;
            a.largest = std::max(a.largest, worst);
        }
    return a;
}

Agreement compareFrames(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame) {
    return compareFrames(reference, frame, {0, 0, reference.width, reference.height});
}

std::vector<DrawnBox> drawnBoxes(const nlohmann::json& sceneDump, engine::Size designSize, int frameWidth,
                                 int frameHeight) {
    Walk walk{designSize,
              float(frameWidth) / designSize.width,
              float(frameHeight) / designSize.height,
              frameWidth,
              frameHeight,
              {}};
    walk.visit(sceneDump, {});
    return walk.boxes;
}

// An unscaled picture's pixels, less those a scaled picture may cover: they must all match.
Agreement compareUnscaled(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame,
                          const DrawnBox& box, const std::vector<DrawnBox>& boxes) {
    Agreement total;
    for (int y = box.rect.y0; y < box.rect.y1; ++y)
        for (int x = box.rect.x0; x < box.rect.x1; ++x) {
            // Drawing order is not considered: a scaled box excludes the pixel whether it lies in
            // front or behind. If every pixel is excluded, the total stays empty, its shares read
            // as 1 and the picture passes.
            const bool underScaled = std::any_of(boxes.begin(), boxes.end(), [&](const DrawnBox& b) {
                return b.scaled && x >= b.rect.x0 && x < b.rect.x1 && y >= b.rect.y0 && y < b.rect.y1;
            });
            if (underScaled) continue;
            const Agreement one = compareFrames(reference, frame, {x, y, x + 1, y + 1});
            total.pixels += one.pixels;
            total.within4 += one.within4;
            total.within32 += one.within32;
            total.largest = std::max(total.largest, one.largest);
        }
    return total;
}

std::vector<std::string> disagreements(const engine::RgbaPixels& reference, const engine::RgbaPixels& frame,
                                       const std::vector<DrawnBox>& boxes) {
    std::vector<std::string> out;
    // Stops before any box is read, since the boxes' pixels are valid only for frames of the size
    // they were computed for.
    if (reference.width != frame.width || reference.height != frame.height || reference.bytes.empty())
        return {"the frames differ in size or are empty"};
    const Agreement whole = compareFrames(reference, frame);
    // On an 800 x 480 frame, 1 % lets about 3840 of 384000 pixels differ by more than 32.
    if (whole.shareWithin32() < kShareRequired) out.push_back(describe("whole frame", whole));
    for (const DrawnBox& box : boxes) {
        if (box.scaled) {
            const Agreement a = compareFrames(reference, frame, box.rect);
            if (a.shareWithin32() < kShareRequired) out.push_back(describe(box.what + " (scaled)", a));
            continue;
        }
        const Agreement a = compareUnscaled(reference, frame, box, boxes);
        // The second test catches small flaws that the share forgives: one pixel off by 40 in a
        // 100 x 70 picture leaves the share above 99 % but still fails.
        if (a.shareWithin4() < kShareRequired || a.largest > kUnscaledLargest)
            out.push_back(describe(box.what, a));
    }
    return out;
}

}  // namespace testsupport
