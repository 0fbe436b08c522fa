/*
 * Feeds the decoder small files built byte by byte, and real ones written to a temporary folder,
 * to pin what it refuses, with what message, and what pixels it returns. The builders put together
 * just enough of a PNG or JPEG to reach one particular check, such as the size cap or the Huffman
 * table limits. Most refusals are also put to the probe, which reads only the size and must agree
 * with the decoder unless the damage lies past the header.
 */
#include "engine/image/ImageDecoder.h"

#include "engine/storage/FileBytes.h"
#include "tests/support/FixtureAssets.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Takes ints so that characters, hex bytes and shifted values can stand in one list without
// narrowing errors; each must fit in a byte, as the conversion keeps only the low eight bits.
Bytes bytesOf(std::initializer_list<int> values) { return Bytes(values.begin(), values.end()); }

// The left side is taken by value and returned, so a chain of + keeps appending to one growing
// buffer.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both formats store their numbers with the high byte first: 4097 becomes 00 00 10 01.
Bytes bigEndian(std::uint32_t v) {
    return bytesOf({int(v >> 24), int(v >> 16 & 0xFF), int(v >> 8 & 0xFF), int(v & 0xFF)});
}

const Bytes kPngSignature = bytesOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});

// A PNG that is only its signature and a header saying `width` x `height` RGBA.
Bytes pngHeader(std::uint32_t width, std::uint32_t height) {
    // 13 is the length of the header's data: two sides of four bytes, then depth 8, colour type 6
    // (RGBA) and three zero bytes. The last four zeros stand where the checksum goes; the probe is
    // expected to take the header all the same.
    return kPngSignature + bigEndian(13) + bytesOf({'I', 'H', 'D', 'R'}) + bigEndian(width) +
           bigEndian(height) + bytesOf({8, 6, 0, 0, 0}) + bigEndian(0);
}

// A baseline JPEG's start and frame header saying `width` x `height`, as a tiny file that
// would decode to gigabytes does.
Bytes jpegHeader(int width, int height) {
    // JPEG puts the height before the width, two bytes each, so a side can be at most 65535. The
    // segment length 0x11 is 17: eight bytes up to the component count, then three components of
    // three bytes.
    return bytesOf({0xFF,       0xD8,         0xFF, 0xC0, 0x00, 0x11, 0x08, height >> 8, height & 0xFF,
                    width >> 8, width & 0xFF, 3,    1,    0x22, 0,    2,    0x11,        1,
                    3,          0x11,         1});
}

// A JPEG whose one Huffman table declares `codes` codes (255 a length at most), and holds them.
Bytes jpegHuffmanTable(int codes) {
    // Two bytes for the length itself, one for the table's class and number, sixteen counts, then
    // the codes. 257 codes give 276, written as 01 14.
    const int length = 2 + 17 + codes;
    Bytes table = bytesOf({0xFF, 0xD8, 0xFF, 0xC4, length >> 8, length & 0xFF, 0x10});
    // Fills the sixteen counts from the front: 257 becomes 255, 2 and fourteen zeros, and 4080
    // makes every count 255. More than 4080 would not fit.
    for (int i = 0, left = codes; i < 16; ++i, left -= std::min(left, 255))
        table.push_back(std::uint8_t(std::min(left, 255)));
    table.resize(table.size() + std::size_t(codes), 0x01);
    return table + jpegHeader(16, 16);
}

// A JPEG whose Huffman segment says one byte more than its one table of one code: the decoder
// reads a second table header from the bytes after the segment, which declare 16 x 255 codes.
Bytes jpegHuffmanTableReadPastItsSegment() {
    Bytes segment = bytesOf({0xFF, 0xD8, 0xFF, 0xC4, 0x00, 2 + 17 + 1 + 1, 0x10, 1});
    segment.resize(segment.size() + 15, 0);
    segment.push_back(0x01);
    // The segment's 21 bytes are 2 of length, 17 of table header, 1 value and this one, which
    // opens a second table. The sixteen counts added next already lie outside the segment.
    segment.push_back(0x11);
    segment.resize(segment.size() + 16, 0xFF);
    return segment + jpegHeader(16, 16);
}

// A value-returning function cannot use ASSERT, so a read failure is recorded and empty bytes are
// returned; the decoder refuses those, and the caller's own ASSERT then ends the test.
Bytes fileBytes(const std::filesystem::path& file) {
    std::string error;
    auto bytes = engine::readFileBytes(file, 1u << 26, &error);
    if (!bytes) ADD_FAILURE() << error;
    return bytes ? *bytes : Bytes{};
}

// The probe refuses, in the same words, whatever the decoder refuses before its first pixel;
// a file damaged only past its header passes it with its size.
TEST(ImageDecoder, RefusesDamagedOversizedAndUnshippedFormats) {
    struct Case {
        const char* name;
        Bytes bytes;
        // Looked for anywhere in the decoder's message, so a part of the wording is enough.
        std::string says = "";
        // Set where the probe still finds a size although decoding fails. Such a case must be 16
        // pixels wide, as the loop checks for that number.
        bool headerServes = false;
    };
    // Spells out the value of kMaxPictureSide, so a change of the constant needs this text and the
    // 4097s below changed with it.
    const std::string kCap = ", over the cap of 4096 pixels a side";
    const Bytes text = bytesOf({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
    // 65536 x 65536 is 2^32 pixels, a product that wraps to 0 in 32 bits; checking each side by
    // itself catches it.
    const Case cases[] = {
        {"empty", {}},
        {"text", text},
        {"gif", bytesOf({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0})},
        {"bmp", bytesOf({'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0})},
        {"pngSignatureOnly", kPngSignature},
        {"pngHeaderWithoutPixels", pngHeader(16, 16), "", true},
        {"pngOneWiderThanTheCap", pngHeader(engine::kMaxPictureSide + 1, 1),
         "too large: 4097 x 1 pixels" + kCap},
        {"pngOneTallerThanTheCap", pngHeader(1, engine::kMaxPictureSide + 1),
         "too large: 1 x 4097 pixels" + kCap},
        {"pngOfFourGigapixels", pngHeader(65536, 65536), "too large: 65536 x 65536 pixels" + kCap},
        {"jpegStartOnly", bytesOf({0xFF, 0xD8, 0xFF})},
        {"jpegOf2_5Gigabytes", jpegHeader(6403, 57345), "too large: 6403 x 57345 pixels" + kCap},
        {"jpegHeaderWithoutScan", jpegHeader(16, 16), "", true},
        {"jpegHuffmanTableOf257Codes", jpegHuffmanTable(257)},
        {"jpegHuffmanTableOf4080Codes", jpegHuffmanTable(4080)},
        {"jpegHuffmanTableReadPastItsSegment", jpegHuffmanTableReadPastItsSegment()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::decodeImage(c.bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
        // The message has to stay on one line, as it ends up inside a one-line warning.
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        std::string probeError;
        const std::optional<engine::PictureSize> size = engine::probeImage(c.bytes, &probeError);
        EXPECT_EQ(size.has_value(), c.headerServes) << probeError;
        if (size) EXPECT_EQ(size->width, 16);
        else EXPECT_EQ(probeError, error);
    }
}

// Found by fuzzing: the decoder read a table the file never defined, whatever memory held.
TEST(ImageDecoder, AScanUsingAnUndefinedHuffmanTableNeverReachesTheDecoder) {
    const auto file = std::filesystem::path(__FILE__).parent_path() /
                      "../../../fuzz/regressions/image/jpeg-scan-with-an-undefined-ac-table.jpg";
    std::ifstream in(file, std::ios::binary);
    const Bytes jpeg{std::istreambuf_iterator<char>(in), {}};
    // A file that could not be opened reads as empty and would be refused for another reason, so
    // that is ruled out first.
    ASSERT_GT(jpeg.size(), 200u);
    std::string error;
    EXPECT_FALSE(engine::decodeImage(jpeg, &error).has_value());
    EXPECT_NE(error.find("used before it is defined"), std::string::npos) << error;
}

TEST(ImageDecoder, AHuffmanTableOverItsSizeNeverReachesTheDecoder) {
    std::string error;
    EXPECT_FALSE(engine::decodeImage(jpegHuffmanTable(300), &error).has_value());
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
    EXPECT_FALSE(engine::decodeImage(jpegHuffmanTableReadPastItsSegment(), &error).has_value());
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
    // 256 codes fit, and the file goes on to the decoder, which finds what else is wrong.
    EXPECT_FALSE(engine::decodeImage(jpegHuffmanTable(256), &error).has_value());
    // The same string served the earlier calls, so this also needs the decoder to replace the old
    // message, not add to it.
    EXPECT_EQ(error.find("Huffman"), std::string::npos) << error;
}

TEST(ImageDecoder, TellsFormatsByTheirSignatureNotTheirName) {
    EXPECT_EQ(engine::sniffPictureFormat(kPngSignature), engine::PictureFormat::Png);
    EXPECT_EQ(engine::sniffPictureFormat(jpegHeader(1, 1)), engine::PictureFormat::Jpeg);
    EXPECT_EQ(engine::sniffPictureFormat(bytesOf({'G', 'I', 'F', '8'})), std::nullopt);
    // Three bytes of the right signature are not enough to name the format.
    EXPECT_EQ(engine::sniffPictureFormat(bytesOf({0x89, 'P', 'N'})), std::nullopt);
}

TEST(ImageDecoder, DecodesPngAndJpegToStraightRgba) {
    testsupport::TempDir dir;
    engine::RgbaPixels source = testsupport::filledPixels(12, 10, {40, 160, 220});
    // The top three rows are partly transparent. Straight alpha gives back 250 for their red;
    // premultiplied by 100 / 255 it would come out near 98 and fail the exact comparison below.
    testsupport::fillRect(source, 0, 0, 12, 3, {250, 10, 10}, 100);
    testsupport::writePngFile(dir.path() / "a.png", source);
    testsupport::writeJpegFile(dir.path() / "a.jpg", testsupport::filledPixels(12, 10, {40, 160, 220}), 95);

    const auto png = engine::decodeImage(fileBytes(dir.path() / "a.png"));
    ASSERT_TRUE(png.has_value());
    for (const char* file : {"a.png", "a.jpg"}) {
        const std::optional<engine::PictureSize> size = engine::probeImageFile(dir.path() / file);
        ASSERT_TRUE(size.has_value()) << file;
        EXPECT_EQ(size->width, 12);
        EXPECT_EQ(size->height, 10);
    }
    EXPECT_EQ(png->width, 12);
    EXPECT_EQ(png->height, 10);
    EXPECT_EQ(png->bytes, source.bytes);

    const auto jpeg = engine::decodeImage(fileBytes(dir.path() / "a.jpg"));
    ASSERT_TRUE(jpeg.has_value());
    EXPECT_EQ(jpeg->width, 12);
    EXPECT_EQ(jpeg->bytes.size(), 12u * 10u * 4u);
    // JPEG is lossy, so the blue is only near its source value; the format has no alpha, so the
    // decoder must fill in 255.
    EXPECT_NEAR(jpeg->at(6, 5)[2], 220, 6);
    EXPECT_EQ(jpeg->at(6, 5)[3], 255);
}

TEST(ImageDecoder, TakesAPictureAtTheCap) {
    testsupport::TempDir dir;
    // The cap itself is allowed and one pixel more is refused, as the table of refusals shows. A
    // single row keeps this picture to 16 KB of pixels.
    testsupport::writePngFile(dir.path() / "wide.png",
                              testsupport::filledPixels(engine::kMaxPictureSide, 1, {1, 2, 3}));
    const auto wide = engine::decodeImage(fileBytes(dir.path() / "wide.png"));
    ASSERT_TRUE(wide.has_value());
    EXPECT_EQ(wide->width, engine::kMaxPictureSide);
}

}  // namespace
