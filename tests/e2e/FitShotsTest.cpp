// Headless shots of the menu, the level select and level 1 on screens of other shapes, with
// either renderer: the design area keeps its shape, shows what the design shot shows, and the
// margins around it hold art that goes on across the design edge.

#include "engine/core/ScreenFit.h"
#include "tests/e2e/RiddleProgram.h"
#include "tests/support/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>

namespace e2e {
namespace {

constexpr engine::Size kDesignSize{800, 480};
// The riddle's text is averaged down to the pixels it is drawn at in either art set, so its
// glyph edges are crisp in both and differ more from shot to shot than two blurred ones did.
constexpr double kAreaShareWithin32AtLeast = 0.975;
constexpr double kMedalAspectWithin = 0.01;
const char* const kShots[] = {"menu", "levels", "level1"};

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"20:9 phone", 2400, 1080}, {"16:9", 1920, 1080}, {"16:10", 1280, 800},
                         {"4:3 tablet", 1024, 768},  {"21:9", 2560, 1080}, {"portrait phone", 1080, 2400}};

// The menu, the level select and level 1, each shot with its scene dumped just before.
Script shotScript(const fs::path& folder) {
    Script s = toMenu();
    s.wait(0.5).dump().screenshot(folder / "menu.png");
    s.tap(kPlayButton).wait(1.5).dump().screenshot(folder / "levels.png");
    s.tap(cellOnScreen(1)).wait(1.5).dump().screenshot(folder / "level1.png");
    return s;
}

Outcome takeShots(const fs::path& folder, const std::string& renderer,
                  const std::vector<std::string>& flags) {
    fs::create_directories(folder);
    const Script script = shotScript(folder);
    script.save(folder / "script.txt");
    std::vector<std::string> args = {"--headless",
                                     "--script",
                                     (folder / "script.txt").string(),
                                     "--assets",
                                     RIDDLE_SOURCE_ASSETS,
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--renderer",
                                     renderer};
    args.insert(args.end(), flags.begin(), flags.end());
    return runProgram(args, folder);
}

struct Rgb {
    double r, g, b;
};
Rgb at(const engine::RgbaPixels& p, int x, int y) {
    const engine::Color3 c = testsupport::colorAt(p, x, y);
    return {double(c.r), double(c.g), double(c.b)};
}
double apart(Rgb a, Rgb b) { return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 3; }

// The weights of the source pixels over each of `count` output pixels that cover `length`
// source pixels from `from`: each source pixel counts for as much of it as lies in the
// output pixel's footprint.
struct Tap {
    int source;
    double weight;
};
std::vector<std::vector<Tap>> boxTaps(double from, double length, int count, int sourceSize) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(count));
    const double step = length / count;
    for (int i = 0; i < count; ++i) {
        const double a = from + i * step, b = a + step;
        for (int s = int(std::floor(a)); s < int(std::ceil(b)); ++s) {
            const double w = std::min(b, s + 1.0) - std::max(a, double(s));
            if (w > 0) taps[std::size_t(i)].push_back({std::clamp(s, 0, sourceSize - 1), w / step});
        }
    }
    return taps;
}

// The part `r` of `p` (screen pixels) brought to `width` x `height` by area averaging.
engine::RgbaPixels resampled(const engine::RgbaPixels& p, const engine::Rect& r, int width, int height) {
    const auto across = boxTaps(r.minX(), r.size.width, width, p.width);
    const auto down = boxTaps(r.minY(), r.size.height, height, p.height);
    engine::RgbaPixels out = testsupport::filledPixels(width, height, {0, 0, 0});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[3] = {0, 0, 0};
            for (const Tap& v : down[std::size_t(y)])
                for (const Tap& u : across[std::size_t(x)]) {
                    const Rgb c = at(p, u.source, v.source);
                    const double w = u.weight * v.weight;
                    sum[0] += c.r * w, sum[1] += c.g * w, sum[2] += c.b * w;
                }
            testsupport::fillRect(out, x, y, 1, 1,
                                  {std::uint8_t(std::lround(sum[0])), std::uint8_t(std::lround(sum[1])),
                                   std::uint8_t(std::lround(sum[2]))});
        }
    return out;
}

// The share of pixels whose three channels are all within 32 of the other picture's.
double shareWithin32(const engine::RgbaPixels& a, const engine::RgbaPixels& b) {
    long near = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = at(a, x, y), q = at(b, x, y);
            near += std::abs(p.r - q.r) <= 32 && std::abs(p.g - q.g) <= 32 && std::abs(p.b - q.b) <= 32;
        }
    return double(near) / (double(a.width) * a.height);
}

// The medal's width over its height: the bounding box of its gold teeth in `box` (screen
// pixels), each edge placed to a fraction of a pixel by how gold its outermost line is.
double medalAspect(const engine::RgbaPixels& p, const engine::Rect& box) {
    // How gold a pixel is, 0 (the purple around) to 1 (the rim's full gold).
    const auto gold = [&](int x, int y) {
        const Rgb c = at(p, x, y);
        return std::clamp((c.g - c.b - 20) / 100.0, 0.0, 1.0);
    };
    const int x0 = int(box.minX()), x1 = int(box.maxX()), y0 = int(box.minY()), y1 = int(box.maxY());
    std::vector<double> columns(std::size_t(x1 - x0)), rows(std::size_t(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const double g = gold(x, y);
            columns[std::size_t(x - x0)] = std::max(columns[std::size_t(x - x0)], g);
            rows[std::size_t(y - y0)] = std::max(rows[std::size_t(y - y0)], g);
        }
    // The extent along a profile of each line's most gold pixel: whole lines inside the rim, a
    // fraction of a line at each edge.
    const auto extent = [](const std::vector<double>& profile) {
        double sum = 0;
        for (const double v : profile) sum += v;
        return sum;
    };
    const double height = extent(rows);
    return height > 0 ? extent(columns) / height : 0;
}

// The medal's surroundings on the menu, in design pixels (y up).
constexpr engine::Rect kMedalBox{{590, 140}, {145, 160}};

engine::Rect onScreen(const engine::ScreenFit& fit, const engine::Rect& design) {
    const engine::Vec2 a = fit.designToScreen({design.minX(), design.maxY()});
    const engine::Vec2 b = fit.designToScreen({design.maxX(), design.minY()});
    return {a, {b.x - a.x, b.y - a.y}};
}

// How much the line of pixels just outside the design area differs from the one just inside,
// against how much neighbouring lines inside differ: along the left edge of a side margin, or
// the top edge of one above.
struct Seam {
    double across = 0;  // mean difference across the design edge
    double inside = 0;  // the largest mean difference of neighbouring lines just inside
};
Seam seamAt(const engine::RgbaPixels& p, const engine::Rect& area, bool sideMargins) {
    const auto lineApart = [&](int a, int b) {
        double sum = 0;
        int n = 0;
        if (sideMargins)
            for (int y = int(area.minY()); y < int(area.maxY()); ++y, ++n)
                sum += apart(at(p, a, y), at(p, b, y));
        else
            for (int x = int(area.minX()); x < int(area.maxX()); ++x, ++n)
                sum += apart(at(p, x, a), at(p, x, b));
        return sum / n;
    };
    const int edge = int(sideMargins ? area.minX() : area.minY());
    Seam s;
    s.across = lineApart(edge - 1, edge);
    for (int k = 0; k < 4; ++k) s.inside = std::max(s.inside, lineApart(edge + k, edge + k + 1));
    return s;
}

// The spread (standard deviation) of luminance over the band of the first margin next to the
// design area, as deep as the margins' art reaches at this scale or the margin is.
double marginSpread(const engine::RgbaPixels& p, const engine::ScreenFit& fit) {
    const engine::Rect m = fit.margins().rects[0];
    const bool side = fit.area().minX() > 0;
    const float reach = (side ? 160 : 60) * fit.pixelsPerDesign().x;
    const int x0 = side ? int(std::max(m.minX(), m.maxX() - reach)) : int(m.minX());
    const int y0 = side ? int(m.minY()) : int(std::max(m.minY(), m.maxY() - reach));
    double n = 0, s = 0, ss = 0;
    for (int y = y0; y < int(m.maxY()); y += 2)
        for (int x = x0; x < int(m.maxX()); x += 2) {
            const Rgb c = at(p, x, y);
            const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            n += 1, s += l, ss += l * l;
        }
    return n > 0 ? std::sqrt(std::max(0.0, ss / n - (s / n) * (s / n))) : 0;
}

std::vector<nlohmann::json> dumpsOf(const Outcome& run) {
    std::vector<nlohmann::json> out;
    for (const auto& e : run.named("dump")) out.push_back(e["scene"]);
    return out;
}

void checkShape(const Shape& shape, const fs::path& folder, const fs::path& designFolder,
                const Outcome& design, const std::string& renderer) {
    SCOPED_TRACE(shape.name);
    const Outcome run = takeShots(
        folder, renderer, {"--screen", std::to_string(shape.width) + "x" + std::to_string(shape.height)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.story(), design.story()) << "the events do not depend on the screen";
    EXPECT_EQ(dumpsOf(run), dumpsOf(design)) << "the scene dumps do not depend on the screen";
    const engine::ScreenFit fit({float(shape.width), float(shape.height)}, kDesignSize,
                                engine::FitMode::Aspect);
    for (const char* name : kShots) {
        SCOPED_TRACE(name);
        const engine::RgbaPixels shot = testsupport::readPictureFile(folder / (std::string(name) + ".png"));
        const engine::RgbaPixels reference =
            testsupport::readPictureFile(designFolder / (std::string(name) + ".png"));
        ASSERT_EQ(shot.width, shape.width);
        ASSERT_EQ(shot.height, shape.height);
        // The --scale 2 shot brought to the design area's size, against the design area as drawn.
        const int w = int(fit.area().size.width), h = int(fit.area().size.height);
        const double alike = shareWithin32(
            resampled(shot, fit.area(), w, h),
            resampled(reference, {{0, 0}, {float(reference.width), float(reference.height)}}, w, h));
        const bool side = fit.area().minX() > 0;
        const Seam seam = seamAt(shot, fit.area(), side);
        const double spread = marginSpread(shot, fit);
        std::cout << renderer << " " << shape.name << " " << name << ": " << 100 * alike
                  << " % of the design area's pixels within 32; across the design edge " << seam.across
                  << " against " << seam.inside << " inside; margin spread " << spread;
        EXPECT_GE(alike, kAreaShareWithin32AtLeast);
        EXPECT_GT(spread, 3) << "the margin is flat";
        EXPECT_LE(seam.across, std::max(seam.inside, 1.0) * 1.5 + 1) << "the design edge shows";
        if (std::string(name) == "menu") {
            const double expected = medalAspect(
                reference, onScreen(engine::ScreenFit({float(reference.width), float(reference.height)},
                                                      kDesignSize, engine::FitMode::Aspect),
                                    kMedalBox));
            const double drawn = medalAspect(shot, onScreen(fit, kMedalBox));
            std::cout << "; medal aspect " << drawn << " against " << expected;
            EXPECT_NEAR(drawn / expected, 1, kMedalAspectWithin);
        }
        std::cout << "\n";
    }
}

void checkRenderer(const std::string& renderer) {
    testsupport::TempDir scratch;
    const fs::path designFolder = scratch.path() / "design";
    const Outcome design = takeShots(designFolder, renderer, {"--scale", "2"});
    ASSERT_EQ(design.status, 0) << design.err;
    for (const Shape& shape : kShapes)
        checkShape(shape, scratch.path() / std::to_string(shape.width), designFolder, design, renderer);
}

TEST(FitShots, OnEveryShapeTheSdlDesignAreaKeepsItsShapeAndTheMarginsContinueTheBackground) {
    checkRenderer("sdl");
}

TEST(FitShots, OnEveryShapeTheGles2DesignAreaKeepsItsShapeAndTheMarginsContinueTheBackground) {
    checkRenderer("gles2");
}

}  // namespace
}  // namespace e2e
