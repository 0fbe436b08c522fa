#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace artgen {

// The asset folder being written; every file goes through here so paths and errors are handled once.
// A folder of scale 2 holds the same pictures at twice the pixels per design pixel.
class Output {
public:
    explicit Output(std::filesystem::path root, int scale = 1);

    // A picture of the given design size, drawn at this folder's scale.
    Canvas canvas(int width, int height) const { return Canvas(width, height, scale_); }
    int scale() const { return scale_; }

    void png(const std::string& relative, const Canvas& canvas);
    void png(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgba);
    void jpeg(const std::string& relative, const Canvas& canvas, int quality = 90);
    // RGB rows, top row first, already at this folder's scale.
    void jpeg(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgb,
              int quality);
    void text(const std::string& relative, std::string_view content);
    void copy(const std::filesystem::path& source, const std::string& relative);

    const std::vector<std::string>& written() const { return written_; }
    const std::filesystem::path& root() const { return root_; }

private:
    void checkScale(const std::string& relative, const Canvas& canvas) const;
    void bytes(const std::string& relative, const std::uint8_t* data, std::size_t size);

    std::filesystem::path root_;
    int scale_ = 1;
    std::vector<std::string> written_;
};

}  // namespace artgen
