#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

namespace artgen {

// The asset folder being written; every file goes through here so paths and errors are handled once.
class Output {
public:
    explicit Output(std::filesystem::path root);

    void png(const std::string& relative, const Canvas& canvas);
    void png(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgba);
    void jpeg(const std::string& relative, const Canvas& canvas, int quality = 90);
    void text(const std::string& relative, std::string_view content);
    void copy(const std::filesystem::path& source, const std::string& relative);

    const std::vector<std::string>& written() const { return written_; }
    const std::filesystem::path& root() const { return root_; }

private:
    void bytes(const std::string& relative, const std::uint8_t* data, std::size_t size);

    std::filesystem::path root_;
    std::vector<std::string> written_;
};

}  // namespace artgen
