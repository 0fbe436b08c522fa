// Checks the committed asset folder against the layout the game draws it with: picture sizes, the door
// opening, wing coverage, bitmap font integrity, riddle text fit, file formats and the size budget.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set by main before the first group runs; load and readFile resolve their relative names against
// it.
fs::path root;
int passed = 0;
// Only ever grows, so main can tell whether a group failed by comparing it before and after the
// run.
int failed = 0;

// Records the result and carries on, so one run reports as many broken rules as it can. A caller
// must still return or skip by itself when later code depends on the condition.
void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// A decoded picture with four bytes per pixel, rows from the top. alpha does no bounds check, so
// callers keep x and y inside w and h.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    int alpha(int x, int y) const { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3]; }
};

// Reports a failed decode as a failed check itself, so callers can skip an empty result quietly
// without hiding the problem.
std::optional<Image> load(const std::string& rel) {
    const std::string path = (root / rel).string();
    int w = 0, h = 0, n = 0;
    // The final 4 asks stb for RGBA whatever the file holds; a picture without alpha, such as a
    // JPEG, comes back with alpha 255.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        check(false,
              rel + ": cannot be decoded (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")");
        return std::nullopt;
    }
    Image img;
    img.w = w;
    img.h = h;
    img.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

// A file that cannot be opened yields an empty string and no failure here. It is up to the callers
// to include a check that empty content fails, such as a required prefix or a minimum size.
std::string readFile(const std::string& rel) {
    std::ifstream in(root / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string dims(const Image& i) { return std::to_string(i.w) + "x" + std::to_string(i.h); }

// ---------------------------------------------------------------- pictures

void picturesHaveTheirSizes() {
    const char* fullScreen[] = {"Image/loadingbg.jpg", "Image/mainpage.png",   "Image/commingbg.jpg",
                                "Image/lvlbg.png",     "Image/backscreen.png", "Level1to20/bg5.png",
                                "Level1to20/bg2.png",  "Level1to20/bg3.png"};
    for (const char* f : fullScreen) {
        if (auto img = load(f))
            check(img->w == 800 && img->h == 480, std::string(f) + " is " + dims(*img) + ", not 800x480");
    }
    // The word has no repeated letter, so each tile is loaded once. At 70 px spacing, a tile of at
    // most 64 px leaves a gap of 6 px or more.
    for (char c : std::string("LOADING")) {
        const std::string f = std::string("Image/") + c + ".png";
        if (auto img = load(f))
            check(img->w <= 64 && img->h <= 70 && img->w >= 40,
                  f + " is " + dims(*img) + ", tiles are 70 px apart");
    }
    if (auto play = load("Image/play1.png")) {
        auto pressed = load("Image/play2.png");
        // `pressed` is tested inside the condition, so a missing play2.png fails these checks
        // instead of being dereferenced.
        check(pressed && pressed->w == play->w && pressed->h == play->h,
              "play1.png and play2.png differ in size");
        check(pressed && pressed->rgba != play->rgba, "play2.png looks exactly like play1.png");
        // At 1.2x a width of 216 becomes 259.2 and passes, while 217 becomes 260.4 and fails.
        check(play->w * 1.2 < 260 && play->h * 1.2 < 100, "play button too large at 1.2x: " + dims(*play));
    }
    auto more = load("Image/more.png");
    auto privacy = load("Image/ppBtn.png");
    if (more && privacy) {
        // Two pictures stacked on centres touch once half the sum of their heights reaches the
        // distance between the centres, hence the mean in the second check.
        check(more->h <= 56 && privacy->h <= 56, "more/privacy buttons taller than 56 px");
        // Centres are 62.4 px apart vertically.
        check((more->h + privacy->h) / 2.0 < 62.4, "more and privacy buttons overlap");
    }
    for (const char* f : {"Image/unlocked.png", "Image/locked.png"}) {
        // Cells sit 150 px across and 100 px down at 1.2x.
        if (auto img = load(f))
            check(img->w <= 120 && img->h <= 80 && img->w * 1.2 <= 150 && img->h * 1.2 <= 100,
                  std::string(f) + " is " + dims(*img));
    }
    if (auto wheel = load("Level1to20/image6.png")) {
        // The width stays under 50 and the height between 56 and 64; the probe below works from
        // the wheel's own size rather than a fixed one.
        check(wheel->w < 50 && wheel->w >= 36 && wheel->h >= 56 && wheel->h <= 64,
              "letter wheel is " + dims(*wheel));
        // The letter is drawn 7 px left of and 5 px below the centre: that spot must be an opaque, light face.
        const int x = wheel->w / 2 - 7, y = wheel->h / 2 + 5;
        // A 44 x 60 wheel is probed at (22 - 7, 30 + 5) = (15, 35). Lightness is the plain mean of
        // the three channels, so 210, 200, 196 gives 202 and passes.
        const unsigned char* p = &wheel->rgba[(static_cast<std::size_t>(y) * wheel->w + x) * 4];
        check(p[3] == 255 && (p[0] + p[1] + p[2]) / 3 > 200,
              "letter wheel face under the letter is not light and opaque");
    }
    // The riddle fit test further down assumes a board 370 px wide and 246 px tall, both inside
    // these ranges. Moving the ranges away from those numbers means changing that test as well.
    if (auto board = load("Level1to20/board.png")) {
        check(board->w >= 340 && board->w <= 400 && board->h >= 220 && board->h <= 270,
              "board is " + dims(*board));
    }
    if (auto icon = load("icon.png")) check(icon->w == 256 && icon->h == 256, "icon is " + dims(*icon));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        if (auto icon = load("icons/" + std::to_string(size) + ".png"))
            check(icon->w == size && icon->h == size,
                  "icons/" + std::to_string(size) + ".png is " + dims(*icon));
    // The keyboard's highlight frames a wheel and leaves its face, where the letter is, clear.
    if (auto frame = load("Level1to20/highlight.png")) {
        check(frame->w > 44 && frame->w < 100 && frame->h > 60 && frame->h < 100,
              "highlight is " + dims(*frame));
        // Probes the middle pixel alone, which must be fully transparent.
        const unsigned char* centre =
            &frame->rgba[(static_cast<std::size_t>(frame->h / 2) * frame->w + frame->w / 2) * 4];
        check(centre[3] == 0, "the highlight covers the wheel's face");
    }
}

// Backgrounds are drawn over the wings: clear over the opening, solid everywhere else.
void backgroundsFrameTheOpening() {
    for (const char* f : {"Level1to20/bg5.png", "Level1to20/bg2.png", "Level1to20/bg3.png"}) {
        auto img = load(f);
        // A wrong size is already reported by picturesHaveTheirSizes, and the coordinates below
        // mean nothing at another size, so the picture is skipped quietly.
        if (!img || img->w != 800 || img->h != 480) continue;
        int clear = 0, clearBad = 0, solidBad = 0;
        for (int y = 0; y < img->h; ++y) {
            for (int x = 0; x < img->w; ++x) {
                // Pixels fall into three zones. The opening, columns 90 to 230 and rows 120 to
                // 361, must have alpha 0. A ring around it, 4 px wide on the left, right and
                // bottom and 5 px on top, may have any alpha, which leaves room for a soft frame
                // edge. Everything beyond the ring must have alpha 255.
                const bool opening = x >= 90 && x <= 230 && y >= 120 && y <= 361;
                const bool margin = x >= 86 && x <= 234 && y >= 115 && y <= 365;
                if (opening) {
                    ++clear;
                    if (img->alpha(x, y) != 0) ++clearBad;
                } else if (!margin && img->alpha(x, y) != 255) {
                    ++solidBad;
                }
            }
        }
        check(clear > 0 && clearBad == 0,
              std::string(f) + ": " + std::to_string(clearBad) + " opening pixels are not transparent");
        check(solidBad == 0, std::string(f) + ": " + std::to_string(solidBad) +
                                 " pixels outside the opening are not opaque");
    }
}

// Closed wings must hide the backdrop completely: left sprite at x=86, right at x=149, both at y=115.
void wingsCoverTheOpening() {
    for (int set = 1; set <= 3; ++set) {
        auto left = load("Level1to20/left" + std::to_string(set) + ".png");
        auto right = load("Level1to20/right" + std::to_string(set) + ".png");
        if (!left || !right) continue;
        check(left->w == 84 && left->h == 250 && right->w == 84 && right->h == 250,
              "wings of set " + std::to_string(set) + " are " + dims(*left) + " and " + dims(*right));
        // The loop below turns screen positions into sprite positions with fixed offsets, so a
        // wing of another size would be read out of bounds.
        if (left->w != 84 || right->w != 84 || left->h != 250 || right->h != 250) continue;
        int holes = 0;
        // Scans columns 88 to 231 and rows 118 to 362: the whole opening and a little more, but
        // short of the sprites' outer rim, where soft edges are allowed.
        for (int y = 118; y < 363; ++y) {
            for (int x = 88; x < 232; ++x) {
                // The left wing spans columns 86 to 169 and the right one 149 to 232, so they
                // overlap on 21 columns. A wing counts as alpha 0 outside its own span, which also
                // keeps the lookup in range.
                const int la = (x >= 86 && x < 170) ? left->alpha(x - 86, y - 115) : 0;
                const int ra = (x >= 149 && x < 233) ? right->alpha(x - 149, y - 115) : 0;
                // What shows through both wings is the product of what each lets through. Two
                // alphas of 230 cover about 0.99 and pass, while a single 230 covers 0.90 and is a
                // hole. Where one wing stands alone it needs an alpha of at least 250.
                const double covered = 1.0 - (1.0 - la / 255.0) * (1.0 - ra / 255.0);
                if (covered < 0.98) ++holes;
            }
        }
        check(holes == 0, "set " + std::to_string(set) + ": closed wings leave " + std::to_string(holes) +
                              " pixels of the opening uncovered");
        check(left->rgba != right->rgba,
              "set " + std::to_string(set) + ": left and right wings are identical");
    }
}

// stb recognises a format by content, not by extension, so load would accept a PNG named .jpg.
// This looks at the leading bytes instead.
void jpegsAreJpegs() {
    for (const char* f : {"Image/loadingbg.jpg", "Image/commingbg.jpg"}) {
        const std::string bytes = readFile(f);
        // The casts matter where char is signed: 0xFF would otherwise read as -1 and never equal
        // 255. The size test comes first and guards the indexing.
        check(bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                  static_cast<unsigned char>(bytes[1]) == 0xD8 &&
                  static_cast<unsigned char>(bytes[2]) == 0xFF,
              std::string(f) + " is not a JPEG file");
    }
}

// ---------------------------------------------------------------- fonts

struct FontChar {
    // The order must match the braced list in parseFont, which fills these by position.
    int x, y, w, h, xoff, yoff, adv;
};

// The contents of one text-format .fnt file. Kerning is keyed by the ordered pair (first, second),
// so a pair and its reverse are separate entries.
struct BmFont {
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::string pageFile;
    std::map<int, FontChar> chars;
    std::map<std::pair<int, int>, int> kerning;
};

// Reads the rest of a line as key=value pairs, after the caller has taken the tag off the stream.
// Tokens without an equals sign are skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> fields(std::istringstream& line) {
    std::map<std::string, std::string> out;
    std::string token;
    while (line >> token) {
        const auto eq = token.find('=');
        if (eq == std::string::npos) continue;
        std::string value = token.substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            // Splitting on blanks breaks quoted values apart: face="My Font" arrives as "My and
            // Font", and is joined again here with one blank. The size test keeps a lone quote
            // from counting as both the opening and the closing one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(line >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        out[token.substr(0, eq)] = value;
    }
    return out;
}

// Goes through the whole file even after an error, so one run lists each bad line. A missing
// field, a value that is no number or an unknown tag makes the result empty. Wrong counts or a
// wrong page number are recorded as failures too, but the font is still returned for further
// checks.
std::optional<BmFont> parseFont(const std::string& rel) {
    std::istringstream text(readFile(rel));
    BmFont font;
    std::string raw;
    // The character count starts at -1 so that a file without a chars line can never match. The
    // kerning count starts at 0 because a font without any kerning lines is valid.
    int declaredChars = -1, declaredKernings = 0, lineNo = 0;
    bool ok = true;
    // Returns 0 after recording a failure, which lets parsing continue; `ok` then keeps the
    // made-up 0 from reaching callers. The catch covers both text that is not a number and a
    // number too large for int.
    auto num = [&](std::map<std::string, std::string>& f, const char* key) {
        if (!f.count(key)) {
            check(false, rel + ":" + std::to_string(lineNo) + ": missing " + key);
            ok = false;
            return 0;
        }
        try {
            return std::stoi(f[key]);
        } catch (...) {
            check(false, rel + ":" + std::to_string(lineNo) + ": " + key + " is not a number");
            ok = false;
            return 0;
        }
    };
    while (std::getline(text, raw)) {
        ++lineNo;
        std::istringstream line(raw);
        std::string tag;
        line >> tag;
        auto f = fields(line);
        if (tag == "info") {
            // Called for its check alone: the field must be present and numeric, but the value is
            // not kept. The page field of a char line is treated the same way.
            num(f, "size");
        } else if (tag == "common") {
            font.lineHeight = num(f, "lineHeight");
            font.base = num(f, "base");
            font.scaleW = num(f, "scaleW");
            font.scaleH = num(f, "scaleH");
            font.pages = num(f, "pages");
        } else if (tag == "page") {
            font.pageFile = f["file"];
        } else if (tag == "chars") {
            declaredChars = num(f, "count");
        } else if (tag == "char") {
            const int id = num(f, "id");
            // Must run before the assignment below, which would make every id look present. A
            // repeated id replaces the earlier entry, so the count comparison at the end sees one
            // character for the two lines.
            check(!font.chars.count(id), rel + ": character " + std::to_string(id) + " listed twice");
            font.chars[id] = {num(f, "x"),       num(f, "y"),       num(f, "width"),   num(f, "height"),
                              num(f, "xoffset"), num(f, "yoffset"), num(f, "xadvance")};
            num(f, "page");
        } else if (tag == "kernings") {
            declaredKernings = num(f, "count");
        } else if (tag == "kerning") {
            font.kerning[{num(f, "first"), num(f, "second")}] = num(f, "amount");
        } else if (!tag.empty()) {
            check(false, rel + ":" + std::to_string(lineNo) + ": unknown line '" + tag + "'");
            ok = false;
        }
    }
    check(declaredChars == static_cast<int>(font.chars.size()),
          rel + ": chars count does not match the char lines");
    check(declaredKernings == static_cast<int>(font.kerning.size()),
          rel + ": kernings count does not match the kerning lines");
    check(font.pages == 1 && !font.pageFile.empty(), rel + ": expected exactly one page");
    if (!ok) return std::nullopt;
    return font;
}

// Checks one font against its page picture. The .fnt is parsed first, then the page it names is
// loaded and each glyph rectangle is marked on a map of the page. That map reveals overlaps, empty
// glyphs and ink outside all rectangles. The line height limits are in the font's own pixels,
// inclusive at both ends.
void checkFont(const std::string& rel, int minLine, int maxLine) {
    auto font = parseFont(rel);
    if (!font) return;
    // The printable ASCII range, 95 characters from space to tilde.
    for (int c = 32; c <= 126; ++c)
        check(font->chars.count(c) == 1, rel + ": character " + std::to_string(c) + " missing");
    check(font->lineHeight >= minLine && font->lineHeight <= maxLine,
          rel + ": line height " + std::to_string(font->lineHeight) + " outside " + std::to_string(minLine) +
              ".." + std::to_string(maxLine));
    check(font->base > 0 && font->base < font->lineHeight, rel + ": baseline outside the line");
    // The page name in a .fnt is relative to the .fnt's own folder.
    const std::string pageRel = (fs::path(rel).parent_path() / font->pageFile).string();
    auto page = load(pageRel);
    if (!page) return;
    check(page->w == font->scaleW && page->h == font->scaleH,
          rel + ": page is " + dims(*page) + " but scaleW/scaleH say otherwise");
    // One entry per page pixel, holding the id of the glyph that last claimed it, or -1 for none.
    // An entry that is already taken when a glyph reaches it is an overlap.
    std::vector<int> owner(static_cast<std::size_t>(page->w) * page->h, -1);
    int overlaps = 0, outside = 0, blank = 0;
    for (const auto& [id, ch] : font->chars) {
        // Must come before the marking loop, since such a rectangle would index outside both the
        // map and the page. The glyph is counted and gets no further checks.
        if (ch.x < 0 || ch.y < 0 || ch.x + ch.w > page->w || ch.y + ch.h > page->h) {
            ++outside;
            continue;
        }
        bool inked = false;
        for (int y = ch.y; y < ch.y + ch.h; ++y) {
            for (int x = ch.x; x < ch.x + ch.w; ++x) {
                int& o = owner[static_cast<std::size_t>(y) * page->w + x];
                if (o != -1) ++overlaps;
                o = id;
                inked = inked || page->alpha(x, y) > 0;
            }
        }
        // Every visible character needs ink; the space needs none.
        if (id != 32 && !inked) ++blank;
        check(ch.adv > 0, rel + ": character " + std::to_string(id) + " does not advance the pen");
    }
    check(outside == 0, rel + ": " + std::to_string(outside) + " glyph rectangles reach outside the page");
    check(overlaps == 0, rel + ": glyph rectangles overlap on " + std::to_string(overlaps) + " pixels");
    check(blank == 0, rel + ": " + std::to_string(blank) + " visible characters have no ink");
    // Ink that no rectangle claims usually means a rectangle cut too tight, which would clip its
    // glyph when drawn.
    int stray = 0;
    for (int y = 0; y < page->h; ++y) {
        for (int x = 0; x < page->w; ++x) {
            if (owner[static_cast<std::size_t>(y) * page->w + x] == -1 && page->alpha(x, y) != 0) ++stray;
        }
    }
    check(stray == 0, rel + ": " + std::to_string(stray) + " inked pixels belong to no glyph");
    // Both characters of a pair must exist in the font, and an amount of 0 is rejected because it
    // would change nothing.
    for (const auto& [pair, amount] : font->kerning) {
        check(font->chars.count(pair.first) && font->chars.count(pair.second) && amount != 0,
              rel + ": bad kerning pair " + std::to_string(pair.first) + "," + std::to_string(pair.second));
    }
}

// The longest riddle, 127 characters, wraps at 240 screen px and is drawn at a quarter of the font size.
void riddleTextFitsTheBoard() {
    auto font = parseFont("Level1to20/text.fnt");
    if (!font) return;
    // The longest riddle in the catalogue, with the blanks it is stored with.
    const std::string longest =
        " I have an eye but am blind, a sea, but no water; a bee, but no honey; Tea but no coffee; and a "
        "why, but no answer. What am I? ";
    check(longest.size() == 127, "sample riddle is not 127 characters");
    // Wrapping is done in unscaled font pixels: 370 * 2.6 = 962, which at a quarter scale is 240.5
    // px on screen.
    const double scale = 0.25, wrapWidth = 370 * 2.6;  // the label is 2.6 board widths wide before scaling
    // Sums the advances and the kerning between neighbours. A character the font lacks adds
    // nothing.
    auto width = [&](const std::string& s) {
        double w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // Asks count first because operator[] on the map would insert an empty entry for an
            // unknown character.
            w += font->chars.count(s[i]) ? font->chars[s[i]].adv : 0;
            if (i + 1 < s.size() && font->kerning.count({s[i], s[i + 1]}))
                w += font->kerning[{s[i], s[i + 1]}];
        }
        return w;
    };
    std::vector<std::string> lines;
    // Reading word by word drops the blanks at both ends of the riddle, so they take no part in
    // the measured width.
    std::istringstream words(longest);
    std::string word, line;
    double widest = 0;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // Greedy wrapping: a line takes words until the next one would pass the limit. An empty
        // line accepts any word, so a word that is too wide gets a line to itself instead of
        // looping or vanishing.
        if (!line.empty() && width(candidate) > wrapWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.empty()) lines.push_back(line);
    for (const auto& l : lines) widest = std::max(widest, width(l));
    // Six lines of a font with line height 80 come to 6 * 80 * 0.25 = 120 px.
    const double height = lines.size() * font->lineHeight * scale;
    check(lines.size() <= 6, "the longest riddle wraps to " + std::to_string(lines.size()) + " lines");
    check(height <= 200, "the longest riddle is " + std::to_string(height) + " px tall on a 246 px board");
    // The limit is 241.5 px, just above the 240.5 px used for wrapping, so a line of several words
    // always fits. What this catches is a single word wider than the text area.
    check(widest * scale <= 0.65 * 370 + 1, "a wrapped riddle line is wider than the text area");
    // Ordinary lowercase prose, spaces included, should give roughly 26-30 characters per wrapped line.
    const std::string prose =
        "the more you take the more you leave behind and what has keys but cannot open a door";
    // Screen width divided by the average advance on screen. An average of 32 font pixels is 8 px
    // at quarter scale and gives 30 characters; the accepted range of 24 to 34 corresponds to
    // averages from 40 down to about 28.
    const double perLine = 240 / (width(prose) / prose.size() * scale);
    check(perLine >= 24 && perLine <= 34,
          "about " + std::to_string(perLine) + " characters of prose fit a line");
}

// The twice-resolution set: the same pictures at exactly twice the pixels, fonts that lay text out alike.
const char* const kDoubledPictures[] = {"Image/A.png",           "Image/D.png",
                                        "Image/G.png",           "Image/I.png",
                                        "Image/L.png",           "Image/N.png",
                                        "Image/O.png",           "Image/backscreen.png",
                                        "Image/commingbg.jpg",   "Image/loadingbg.jpg",
                                        "Image/locked.png",      "Image/lvlbg.png",
                                        "Image/mainpage.png",    "Image/more.png",
                                        "Image/play1.png",       "Image/play2.png",
                                        "Image/ppBtn.png",       "Image/soundOff.png",
                                        "Image/soundOn.png",     "Image/unlocked.png",
                                        "Level1to20/bg2.png",    "Level1to20/bg3.png",
                                        "Level1to20/bg5.png",    "Level1to20/board.png",
                                        "Level1to20/image6.png", "Level1to20/highlight.png",
                                        "Level1to20/left1.png",  "Level1to20/left2.png",
                                        "Level1to20/left3.png",  "Level1to20/right1.png",
                                        "Level1to20/right2.png", "Level1to20/right3.png",
                                        "Level1to20/text.png",   "fonts/lvlpgfont-export.png"};

void doubledPicturesHaveTwiceTheSize() {
    for (const char* f : kDoubledPictures) {
        auto design = load(f);
        auto doubled = load(std::string("2x/") + f);
        // A file missing from either set has already been reported by load.
        if (!design || !doubled) continue;
        check(doubled->w == 2 * design->w && doubled->h == 2 * design->h,
              std::string("2x/") + f + " is " + dims(*doubled) + " for a " + dims(*design) + " picture");
    }
}

// Text laid out with the doubled font, halved, must land on the same design pixels as with the design font.
void doubledFontLaysOutAlike(const std::string& rel) {
    // Compares what moves the pen: line height, baseline, advances and kerning. Glyph rectangles
    // and drawing offsets are not compared.
    auto design = parseFont(rel);
    auto doubled = parseFont("2x/" + rel);
    if (!design || !doubled) return;
    check(doubled->lineHeight == 2 * design->lineHeight && doubled->base == 2 * design->base,
          "2x/" + rel + ": line height or base is not twice the design font's");
    int advances = 0;
    for (const auto& [id, ch] : design->chars) {
        const auto it = doubled->chars.find(id);
        // Twice must be exact, as rounding errors would add up along a line: an advance of 17
        // needs 34, not 33 or 35. Walking the design font means extra characters in the doubled
        // one are accepted.
        if (it == doubled->chars.end() || it->second.adv != 2 * ch.adv) ++advances;
    }
    check(advances == 0,
          "2x/" + rel + ": " + std::to_string(advances) + " advances are not twice the design font's");
    int kerning = 0;
    for (const auto& [pair, amount] : design->kerning) {
        const auto it = doubled->kerning.find(pair);
        if (it == doubled->kerning.end() || it->second != 2 * amount) ++kerning;
    }
    // The size comparison catches pairs that exist only in the doubled font, which the loop above
    // never visits.
    check(kerning == 0 && doubled->kerning.size() == design->kerning.size(),
          "2x/" + rel + ": " + std::to_string(kerning) + " kerning pairs are not twice the design font's");
}

// ---------------------------------------------------------------- the rest

void hostPagesStayLocal() {
    for (const char* f : {"host/more-games.html", "host/privacy.html"}) {
        const std::string html = readFile(f);
        // rfind with position 0 is a prefix test: nothing, not even a blank, may come before the
        // doctype, and the case must match.
        check(html.rfind("<!DOCTYPE html>", 0) == 0, std::string(f) + " is not an HTML page");
        check(html.find("<script") == std::string::npos, std::string(f) + " contains a script");
        // The bare double slash also covers links that leave out the scheme. It rejects that
        // sequence anywhere in the page, even in plain text.
        check(html.find("http:") == std::string::npos && html.find("https:") == std::string::npos &&
                  html.find("//") == std::string::npos,
              std::string(f) + " links outside the game");
    }
    const std::string privacy = readFile("host/privacy.html");
    // These phrases are matched exactly, so rewording the page, or breaking a line inside one of
    // them, means updating them here.
    check(privacy.find("best level") != std::string::npos &&
              privacy.find("No data leaves") != std::string::npos &&
              privacy.find("no advertisements") != std::string::npos,
          "privacy page does not state what is stored, that nothing leaves the device and that there are no "
          "ads");
}

void bundledFontIsIntact() {
    const std::string ttf = readFile("arial.ttf");
    // The explicit length 4 is needed because the signature starts with a zero byte, at which a
    // plain C string would end. An empty or shorter file compares unequal and fails.
    check(ttf.compare(0, 4, std::string("\x00\x01\x00\x00", 4)) == 0, "arial.ttf is not a TrueType font");
    // Cut down to the wheel letters (the game's own test checks each is there), not the whole face.
    check(ttf.size() > 4000 && ttf.size() < 64 * 1024,
          "arial.ttf is " + std::to_string(ttf.size()) + " bytes: not the face cut to the wheel letters");
    check(readFile("arial.LICENSE.txt").find("Bitstream") != std::string::npos,
          "arial.LICENSE.txt is not the DejaVu licence");
}

void withinSizeBudget() {
    // Counts every regular file below the root, so the doubled set, fonts and pages all draw on
    // the same budget. The total must stay below 12 * 1024 * 1024 = 12,582,912 bytes.
    std::uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) total += e.file_size();
    }
    check(total < 12u * 1024u * 1024u, "assets take " + std::to_string(total) + " bytes, over 12 MB");
}

}  // namespace

// Exits with 2 for wrong usage, 1 when any check failed and 0 when all passed, so a script can
// tell a bad call from bad assets.
int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::fprintf(stderr, "usage: artgen-asset-rules ASSET_DIR (an existing folder)\n");
        return 2;
    }
    root = argv[1];
    // Groups run in this order, and each loads the files it needs, so one can be added or removed
    // without touching the others. The lambdas supply arguments to the shared font checks. The
    // doubled fonts' line height limits are twice the design fonts', 128 to 160 for 64 to 80, and
    // must be changed together with them.
    const std::vector<std::pair<const char*, std::function<void()>>> groups = {
        {"picture sizes", picturesHaveTheirSizes},
        {"door opening", backgroundsFrameTheOpening},
        {"wing coverage", wingsCoverTheOpening},
        {"jpeg files", jpegsAreJpegs},
        {"riddle font", [] { checkFont("Level1to20/text.fnt", 64, 80); }},
        {"level font", [] { checkFont("fonts/lvlpgfont-export.fnt", 20, 26); }},
        {"riddle fit", riddleTextFitsTheBoard},
        {"2x pictures", doubledPicturesHaveTwiceTheSize},
        {"2x riddle font",
         [] {
             checkFont("2x/Level1to20/text.fnt", 128, 160);
             doubledFontLaysOutAlike("Level1to20/text.fnt");
         }},
        {"2x level font",
         [] {
             checkFont("2x/fonts/lvlpgfont-export.fnt", 40, 52);
             doubledFontLaysOutAlike("fonts/lvlpgfont-export.fnt");
         }},
        {"host pages", hostPagesStayLocal},
        {"bundled font", bundledFontIsIntact},
        {"size budget", withinSizeBudget},
    };
    for (const auto& [name, run] : groups) {
        // Failure details are printed while the group runs, so they appear above its summary line.
        const int before = failed;
        run();
        std::printf("%-14s %s\n", name, failed == before ? "ok" : "FAILED");
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
