/*
 * Checks that readImageSize finds width and height in the leading bytes of a PNG or JPEG, and
 * gives no size for data that is cut short, malformed or of another kind. Encoded gradients stand
 * for whole pictures, while jpegHeader builds a bare JPEG beginning by hand, so that the frame
 * marker and size can be chosen freely.
 */
#include "engine/render/ImageHeader.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/render/PngWriter.h"
#include "tests/engine/render/TestImages.h"

namespace {

// A JPEG's first bytes up to its frame header, with the segments before it that cameras write.
std::string jpegHeader(unsigned char frameMarker, int width, int height)
{
    std::string bytes = "\xFF\xD8";
    // The lengths are passed because the literals contain zero bytes, where a plain C string would
    // end.
    bytes += std::string("\xFF\xE0\x00\x06JF", 6);   // an APP0 segment of 4 bytes
    bytes += std::string("\xFF\xFF", 2);             // a fill byte before the next marker
    bytes += std::string("\xFF\xC4\x00\x03\x00", 5); // a Huffman table, which shares the frames' range
    bytes += '\xFF';
    bytes += static_cast<char>(frameMarker);
    bytes += std::string("\x00\x11\x08", 3);
    // Height comes before width, each with its high byte first: 300 is written as 1, 44.
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    return bytes;
}

} // namespace

TEST(ImageHeader, ReadsTheSizeOfPngAndJpegWithoutDecoding)
{
    const std::string png = zen::png::encode(zen::test::gradientImage(37, 21)).value_or("");
    const std::string jpeg = zen::test::encodeJpeg(zen::test::gradientImage(64, 48));
    // The cuts fall inside the size fields. A PNG's size ends at byte 24, so 20 bytes lack the
    // height; jpegHeader yields 24 bytes, so 22 lack the width.
    const struct {
        const char* name;
        std::string bytes;
        std::optional<zen::ImageSize> size;
    } cases[] = {
        {"png", png, zen::ImageSize{37, 21}},
        {"png header alone", png.substr(0, 24), zen::ImageSize{37, 21}},
        {"png cut in its header", png.substr(0, 20), std::nullopt},
        {"jpeg", jpeg, zen::ImageSize{64, 48}},
        {"baseline frame after other segments", jpegHeader(0xC0, 4096, 4096), zen::ImageSize{4096, 4096}},
        {"progressive frame", jpegHeader(0xC2, 300, 200), zen::ImageSize{300, 200}},
        {"jpeg cut in its frame", jpegHeader(0xC0, 300, 200).substr(0, 22), std::nullopt},
        {"jpeg scan before a frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), std::nullopt},
        {"jpeg without markers", std::string("\xFF\xD8\xFF\xE0\x00\x06JFxx", 10) + "garbage!", std::nullopt},
        {"text", "<html>no picture</html>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<zen::ImageSize> size = zen::readImageSize(c.bytes);
        // Must stop the test on a mismatch, as c.size is dereferenced below whenever a size was
        // read.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(size->width, c.size->width);
            EXPECT_EQ(size->height, c.size->height);
        }
    }
}
