/*
 * Turns the text description of a bitmap font into page, glyph and kerning tables. The text is cut
 * into lines, each split into a tag and key=value fields that are views of the input, and a reader
 * chosen by the tag stores them in a draft. Once the lines are done, checks that span several of
 * them run on the draft, and a font is built from it if they pass. The first problem stops the
 * parse and travels up as false, with its reason in a shared string.
 */
#include "engine/text/BitmapFont.h"

#include <charconv>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Fields = std::vector<std::pair<std::string_view, std::string_view>>;

struct FntLine {
    std::string_view tag;
    Fields fields;
};

// Lines are cut at the newline alone, so the carriage return of a CRLF file must count as blank or
// it would stick to the last value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::size_t skipBlanks(std::string_view s, std::size_t i) {
    while (i < s.size() && isBlank(s[i])) ++i;
    return i;
}

// `stopAtEquals` is for keys; tags and unquoted values may contain an equals sign.
std::size_t skipWord(std::string_view s, std::size_t i, bool stopAtEquals) {
    while (i < s.size() && !isBlank(s[i]) && !(stopAtEquals && s[i] == '=')) ++i;
    return i;
}

// Reads the value starting at `i`: quoted values run to the closing quote and may hold blanks.
std::string_view readValue(std::string_view s, std::size_t& i) {
    if (i < s.size() && s[i] == '"') {
        const std::size_t close = s.find('"', i + 1);
        const std::size_t end = close == std::string_view::npos ? s.size() : close;
        std::string_view value = s.substr(i + 1, end - i - 1);
        // Steps over the closing quote. When that quote is missing, the value ran to the end of
        // the line and there is nothing to step over.
        i = end == s.size() ? end : end + 1;
        return value;
    }
    const std::size_t start = i;
    i = skipWord(s, i, false);
    return s.substr(start, i - start);
}

// Splits `tag key=value key="quoted value" ...`; words without `=` carry nothing and are dropped.
FntLine tokenize(std::string_view s) {
    FntLine line;
    std::size_t i = skipBlanks(s, 0);
    std::size_t end = skipWord(s, i, false);
    line.tag = s.substr(i, end - i);
    i = end;
    // Each turn moves `i` forward: a word without `=` is passed whole, and a stray `=` is consumed
    // as a field with an empty key.
    while ((i = skipBlanks(s, i)) < s.size()) {
        end = skipWord(s, i, true);
        const std::string_view key = s.substr(i, end - i);
        i = end;
        if (i < s.size() && s[i] == '=') {
            ++i;
            line.fields.emplace_back(key, readValue(s, i));
        }
    }
    return line;
}

// Reads the numbers of one line, remembering the first problem as a one-line reason.
class FieldReader {
public:
    FieldReader(const FntLine& line, int lineNumber, std::string& error)
        : line_(line),
          lineNumber_(lineNumber),
          error_(error) {}

    // If a line gives a key twice, the first one counts. The pointer leads into the line's fields
    // and is valid as long as they are.
    const std::string_view* find(std::string_view key) const {
        for (const auto& [k, v] : line_.fields)
            if (k == key) return &v;
        return nullptr;
    }

    // Leaves `out` alone when `key` is absent; false when its value is not a number.
    template <class T>
    bool optional(std::string_view key, T& out) {
        const std::string_view* value = find(key);
        if (!value) return true;
        const char* end = value->data() + value->size();
        const auto [stop, ec] = std::from_chars(value->data(), end, out);
        // The whole value must be used up, so `12px` and `1.5` fail. from_chars also refuses a
        // leading plus, a minus for an unsigned target, and numbers out of range.
        if (ec == std::errc{} && stop == end && !value->empty()) return true;
        return fail(std::string(key) + " is not a number: '" + std::string(*value) + "'");
    }

    template <class T>
    bool required(std::string_view key, T& out) {
        if (!find(key)) return fail(std::string(line_.tag) + " line without " + std::string(key));
        return optional(key, out);
    }

    bool fail(const std::string& why) {
        error_ = "line " + std::to_string(lineNumber_) + ": " + why;
        return false;
    }

private:
    // The line and the error string belong to the caller and must outlive the reader.
    const FntLine& line_;
    int lineNumber_;
    std::string& error_;
};

struct GlyphRef {
    std::uint32_t id;
    int page;
    int lineNumber;
};

// What the lines say, before the cross-line checks.
struct Draft {
    bool hasCommon = false;
    // Kept apart from the value so that a missing lineHeight and a lineHeight of 0 get different
    // errors.
    bool hasLineHeight = false;
    int lineHeight = 0;
    int base = 0;
    std::map<int, std::string> pages;
    std::map<std::uint32_t, BitmapGlyph> glyphs;
    // One record per char line, with its line number for the error text. A repeated id overwrites
    // its glyph but adds a record, so the page of the overwritten line is checked as well.
    std::vector<GlyphRef> glyphPages;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> kernings;
};

bool readCommon(FieldReader& r, Draft& d) {
    d.hasCommon = true;
    // A later common line without lineHeight does not undo an earlier one that had it.
    d.hasLineHeight = d.hasLineHeight || r.find("lineHeight");
    return r.optional("lineHeight", d.lineHeight) && r.optional("base", d.base);
}

bool readPage(FieldReader& r, Draft& d) {
    int id = 0;
    if (!r.required("id", id)) return false;
    if (id < 0) return r.fail("page id " + std::to_string(id) + " is negative");
    const std::string_view* file = r.find("file");
    if (!file || file->empty()) return r.fail("page " + std::to_string(id) + " names no file");
    // Copied, because the field is a view of the input text and the font may outlive that. A
    // repeated id keeps the last name.
    d.pages[id] = std::string(*file);
    return true;
}

bool readChar(FieldReader& r, Draft& d, int lineNumber) {
    std::uint32_t id = 0;
    // Fields other than the id may be absent and then stay 0, so a char without `page` belongs to
    // page 0.
    BitmapGlyph g;
    const bool ok = r.required("id", id) && r.optional("x", g.x) && r.optional("y", g.y) &&
                    r.optional("width", g.width) && r.optional("height", g.height) &&
                    r.optional("xoffset", g.xOffset) && r.optional("yoffset", g.yOffset) &&
                    r.optional("xadvance", g.xAdvance) && r.optional("page", g.page);
    if (!ok) return false;
    d.glyphs[id] = g;
    d.glyphPages.push_back({id, g.page, lineNumber});
    return true;
}

bool readKerning(FieldReader& r, Draft& d) {
    std::uint32_t first = 0, second = 0;
    int amount = 0;
    if (!(r.required("first", first) && r.required("second", second) && r.optional("amount", amount)))
        return false;
    // The pair is ordered: (first, second) and (second, first) are separate entries. A repeated
    // pair keeps the last amount, and a line without an amount stores 0.
    d.kernings[{first, second}] = amount;
    return true;
}

bool readLine(std::string_view text, int lineNumber, Draft& d, std::string& error) {
    const FntLine line = tokenize(text);
    FieldReader r(line, lineNumber, error);
    if (line.tag == "common") return readCommon(r, d);
    if (line.tag == "page") return readPage(r, d);
    if (line.tag == "char") return readChar(r, d, lineNumber);
    if (line.tag == "kerning") return readKerning(r, d);
    return true;  // info, chars, kernings and tags of newer writers carry nothing we use
}

// The checks that need the whole file: a page may be declared after the chars that use it.
bool validate(const Draft& d, std::string& error) {
    if (!d.hasCommon) error = "no common line";
    else if (!d.hasLineHeight) error = "common line without lineHeight";
    else if (d.lineHeight <= 0) error = "lineHeight must be positive, got " + std::to_string(d.lineHeight);
    // The string arrives empty from `parse` and successful lines leave it so; text in it here
    // means one of the checks above failed.
    if (!error.empty()) return false;
    int expected = 0;  // pages are kept by position, so their ids must run 0, 1, 2, ...
    for (const auto& [id, file] : d.pages) {
        // The map yields ids in ascending order. For pages 0 and 2, 0 matches and `expected`
        // becomes 1; 2 does not match, `expected` is now 2, and the message names 2 - 1 = 1 as
        // missing.
        if (id == expected++) continue;
        error = "page " + std::to_string(id) + " given but page " + std::to_string(expected - 1) + " missing";
        return false;
    }
    for (const GlyphRef& ref : d.glyphPages) {
        if (d.pages.count(ref.page)) continue;
        error = "line " + std::to_string(ref.lineNumber) + ": char " + std::to_string(ref.id) +
                " uses page " + std::to_string(ref.page) + ", which has no page line";
        return false;
    }
    return true;
}

bool readAll(std::string_view text, Draft& d, std::string& error) {
    // A byte-order mark left in place would become part of the first tag, and that line would be
    // ignored as unknown.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        // Without a newline the rest of the text is the last line. A blank line gives an empty
        // tag, which is accepted and still counted, so error line numbers match the file.
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!readLine(line, ++lineNumber, d, error)) return false;
    }
    return validate(d, error);
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view fntText, std::string* error) {
    Draft d;
    std::string why;
    if (!readAll(fntText, d, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    BitmapFont font;
    font.lineHeight_ = d.lineHeight;
    font.base_ = d.base;
    // The ids have been checked to run from 0 without gaps, so a glyph's `page` is also its index
    // in this list.
    for (auto& [id, file] : d.pages) font.pageFiles_.push_back(std::move(file));
    font.glyphs_ = std::move(d.glyphs);
    font.kernings_ = std::move(d.kernings);
    return font;
}

// The result points into the font's own table and must not be used once the font is gone.
const BitmapGlyph* BitmapFont::glyph(std::uint32_t id) const {
    const auto it = glyphs_.find(id);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(std::uint32_t first, std::uint32_t second) const {
    const auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
