#pragma once

#include "engine/image/PictureRef.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Image;

// A picture from the asset root; its content size is the picture's design size (0 x 0 when
// the file is missing), whichever art set it is drawn from. It stands at (0, 0) when made.
class Sprite : public Node {
public:
    Sprite(Engine& engine, std::string_view imagePath);
    static std::unique_ptr<Sprite> create(Engine& engine, std::string_view imagePath) {
        return std::make_unique<Sprite>(engine, imagePath);
    }

    // Shows another picture; the content size follows it.
    void setImage(std::string_view imagePath);
    const std::string& imagePath() const { return picture_.path(); }

    void draw(Canvas& canvas, const Transform& world, float opacity) const override;
    std::string_view typeName() const override { return "Sprite"; }
    void describe(DumpFields& out) const override;
    void releaseOwnPictures() override { picture_.release(); }

private:
    PictureRef picture_;
};

}  // namespace engine
