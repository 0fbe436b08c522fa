#pragma once

#include "engine/scene/Node.h"
#include "engine/text/BitmapFont.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Image;
class TrueTypeFont;

// Text in a bitmap font or a TrueType font. Its laid-out text is kept as one picture in the
// label's colour, rebuilt only when the text, font, dimensions, colour or art set change, so a
// frame draws it as one untinted quad. The picture has the art set's pixels per design pixel,
// times the label's own scale where that is below 1 (a small riddle in a large font), so it
// has the pixels it is drawn at; the content size does not depend on the set.
class Label : public Node {
public:
    // A label in the BMFont file `fontPath`; `maxLineWidth` 0 means no wrapping.
    static std::unique_ptr<Label> createWithBMFont(Engine& engine, std::string_view fontPath,
                                                   std::string_view text,
                                                   TextHAlignment hAlign = TextHAlignment::Left,
                                                   float maxLineWidth = 0);
    // A label in the TrueType file `fontPath` at `fontSize` pixels; zero `dimensions`
    // size it to its text.
    static std::unique_ptr<Label> createWithSystemFont(Engine& engine, std::string_view text,
                                                       std::string_view fontPath, float fontSize,
                                                       Size dimensions = {},
                                                       TextHAlignment hAlign = TextHAlignment::Left,
                                                       TextVAlignment vAlign = TextVAlignment::Top);
    explicit Label(Engine& engine);
    ~Label() override;

    void setString(std::string_view text);
    const std::string& string() const { return text_; }
    // Width wraps the text (0: none); height 0 lets the text decide.
    void setDimensions(float width, float height);
    Size dimensions() const { return dimensions_; }
    TextHAlignment horizontalAlignment() const { return hAlign_; }

    void draw(Canvas& canvas, const Transform& world, float opacity) const override;
    std::string_view typeName() const override { return "Label"; }
    void describe(DumpFields& out) const override;
    // The composed text goes; a later draw composes it again.
    void releaseOwnPictures() override;

private:
    void relayout();
    // Takes the fonts of the art set in use when it changed since the last call.
    void followArtSet() const;
    std::shared_ptr<const Image> renderedText() const;

    std::string text_;
    std::string fontPath_;
    int ttPixelSize_ = 0;
    std::shared_ptr<TrueTypeFont> ttFont_;  // at the design size: it measures the text
    // The bitmap font and its layout (in the font's pixels) follow the art set on draw.
    mutable std::shared_ptr<const BitmapFont> bitmapFont_;
    mutable TextLayout layout_;
    mutable unsigned artSet_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size dimensions_;
    mutable std::shared_ptr<const Image> rendered_;  // built on first draw after a change
    mutable Color3 builtColor_;                      // the colour baked into `rendered_`
    mutable Vec2 builtScale_{1, 1};                  // the label's scale it was built for
    mutable Vec2 lastScale_{1, 1};                   // and at its last draw
    mutable bool built_ = false;  // so a picture that cannot be made is not tried again every frame
};

}  // namespace engine
