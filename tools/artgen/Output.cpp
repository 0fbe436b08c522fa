/*
 * Writes the generated assets below one root folder. Pictures are first encoded in memory, then
 * text, copies and encoded images alike pass through bytes, which creates missing folders,
 * replaces the target and records its relative path. A canvas must also match the folder's scale
 * before it is encoded. Failures to create, read or write are raised as std::runtime_error, so a
 * path appears in the written list only once its file has been closed without error.
 */
#include "Output.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "ImageWriter.h"

namespace artgen {

Output::Output(std::filesystem::path root, int scale) : root_(std::move(root)), scale_(scale) {
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    // An existing folder is no error for create_directories, so reruns work. The second test
    // refuses a root that is not a directory, where ec may be empty and no message is added.
    if (ec || !std::filesystem::is_directory(root_)) {
        throw std::runtime_error("cannot create output folder " + root_.string() +
                                 (ec ? ": " + ec.message() : ""));
    }
}

void Output::checkScale(const std::string& relative, const Canvas& canvas) const {
    // The overloads taking raw pixels skip this check, because a width, a height and a byte vector
    // carry no scale to compare.
    if (canvas.scale() != scale_) {
        throw std::runtime_error(relative + " was drawn at scale " + std::to_string(canvas.scale()) +
                                 " for a folder of scale " + std::to_string(scale_) +
                                 "; make its canvas with Output::canvas");
    }
}

void Output::bytes(const std::string& relative, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path target = root_ / relative;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec)
        throw std::runtime_error("cannot create folder " + target.parent_path().string() + ": " +
                                 ec.message());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + target.string());
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffered bytes, so the stream is tested after it; a full disk may show
    // up only at this point.
    out.close();
    if (!out) throw std::runtime_error("failed while writing " + target.string());
    written_.push_back(relative);
}

void Output::png(const std::string& relative, const Canvas& canvas) {
    checkScale(relative, canvas);
    const std::vector<std::uint8_t> data = encodePng(canvas);
    bytes(relative, data.data(), data.size());
}

void Output::png(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const std::vector<std::uint8_t> data = encodePng(width, height, rgba);
    bytes(relative, data.data(), data.size());
}

void Output::jpeg(const std::string& relative, const Canvas& canvas, int quality) {
    checkScale(relative, canvas);
    // No matte is passed, so encodeJpeg uses its default, pal::night.
    const std::vector<std::uint8_t> data = encodeJpeg(canvas, quality);
    bytes(relative, data.data(), data.size());
}

void Output::jpeg(const std::string& relative, int width, int height, const std::vector<std::uint8_t>& rgb,
                  int quality) {
    const std::vector<std::uint8_t> data = encodeJpeg(width, height, rgb, quality);
    bytes(relative, data.data(), data.size());
}

void Output::text(const std::string& relative, std::string_view content) {
    bytes(relative, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
}

void Output::copy(const std::filesystem::path& source, const std::string& relative) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.string());
    // Reads the whole source before bytes truncates the target, so even copying a file onto itself
    // keeps its content. The extra parentheses stop the line from being parsed as a function
    // declaration.
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("failed while reading " + source.string());
    bytes(relative, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

}  // namespace artgen
