/*
 * Cuts the text of a JSON object into its top-level members without building a tree for the
 * values. A cursor walks the text once, stepping over whole strings and nested values, and the
 * spans it passed become the slices. Keys alone go through the JSON parser, to decode their
 * escapes. The value slices point into the caller's text, which must outlive the list.
 */
#include "engine/storage/JsonMembers.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A cursor over valid JSON text that skips whole tokens.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // the parser accepts a byte-order mark
    }
    bool done() const { return at_ >= text_.size(); }
    char peek() const { return done() ? '\0' : text_[at_]; }
    std::size_t at() const { return at_; }
    std::string_view from(std::size_t start) const { return text_.substr(start, at_ - start); }
    void skipSpace() {
        while (!done() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
    }
    bool take(char c) {
        skipSpace();
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    void skipString() {
        ++at_;  // the opening quote
        while (!done() && peek() != '"') at_ += peek() == '\\' ? 2 : 1;
        // The two-character step over an escape can pass the end of cut-off text; the clamp keeps
        // `from` within bounds.
        at_ = std::min(at_ + 1, text_.size());
    }
    // Skips one value: a string, a whole object or array, or a bare number or literal.
    void skipValue() {
        skipSpace();
        if (peek() == '"') return skipString();
        if (peek() != '{' && peek() != '[') {
            while (!done() && std::string_view(",}] \t\r\n").find(peek()) == std::string_view::npos) ++at_;
            return;
        }
        int depth = 0;
        // Braces and brackets share one count, which is enough for valid text. Strings are skipped
        // whole so that a brace inside one does not count: in {"a":"}"} the depth drops to 0 at
        // the last character.
        do {
            if (peek() == '"') {
                skipString();
                continue;
            }
            if (peek() == '{' || peek() == '[') ++depth;
            if (peek() == '}' || peek() == ']') --depth;
            ++at_;
        } while (!done() && depth > 0);
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<JsonMember> topLevelMembers(std::string_view text) {
    std::vector<JsonMember> members;
    JsonCursor cursor(text);
    if (!cursor.take('{') || cursor.take('}')) return members;
    do {
        cursor.skipSpace();
        const std::size_t keyStart = cursor.at();
        cursor.skipString();
        const auto key = nlohmann::json::parse(cursor.from(keyStart), nullptr, false);
        if (!key.is_string() || !cursor.take(':')) return {};
        cursor.skipSpace();
        const std::size_t valueStart = cursor.at();
        cursor.skipValue();
        members.push_back({key.get<std::string>(), cursor.from(valueStart)});
    } while (cursor.take(','));
    return members;
}

}  // namespace engine
