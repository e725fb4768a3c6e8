/*
 * Encodes small pictures as PNG, JPEG, PVR and CCZ-wrapped PVR, decodes them again and compares
 * size, alpha state and pixels. The broken inputs start mostly as valid encodings that are then
 * cut short or have a header field overwritten, so that each is refused for one known reason,
 * which the captured log must name. Two further tests cover premultiplying alone and a PNG file
 * read from the fixtures.
 */
#include "engine/render/ImageDecoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "TestImages.h"
#include "engine/io/FileUtils.h"
#include "engine/render/CczContainer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PvrTexture.h"
#include "tests/engine/base/LogCapture.h"

using namespace zen;

namespace {

// Encoding is taken to succeed: the result is dereferenced unchecked.
std::string pngBytes(const Image& image)
{
    return *png::encode(image);
}

// For PNG and CCZ header fields, which store the high byte first. The four bytes at the offset
// must already exist, as the string is not grown.
void put32BigEndian(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    }
}

// The counterpart for PVR headers, which store the low byte first.
void put32LittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

// Alpha counts as a channel too. The loop runs over the first picture's bytes, so the second must
// hold at least as many.
int maxChannelDifference(const Image& a, const Image& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return worst;
}

} // namespace

TEST(ImageDecoder, DetectsTheFormatFromTheFirstBytes)
{
    const Image image = test::gradientImage(4, 3);
    EXPECT_EQ(detectImageFormat(pngBytes(image)), ImageFormat::Png);
    EXPECT_EQ(detectImageFormat(test::encodeJpeg(image)), ImageFormat::Jpeg);
    EXPECT_EQ(detectImageFormat(pvr::encode(image, pvr::PixelFormat::RGBA8888)), ImageFormat::Pvr);
    EXPECT_EQ(detectImageFormat(pvr::encode(image, pvr::PixelFormat::RGBA8888, 2)), ImageFormat::Pvr);
    EXPECT_EQ(detectImageFormat(ccz::deflate(pvr::encode(image, pvr::PixelFormat::RGB565))), ImageFormat::PvrCcz);
    EXPECT_EQ(detectImageFormat("GIF89a"), ImageFormat::Unknown);
    EXPECT_EQ(detectImageFormat(""), ImageFormat::Unknown);
}

TEST(ImageDecoder, ReadsPngWithStraightAlpha)
{
    const Image image = test::gradientImage(17, 9);
    // The name deliberately disagrees with the content: the format has to come from the bytes, not
    // from the extension.
    const std::optional<Image> decoded = decodeImage(pngBytes(image), "gradient.jpg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 17);
    EXPECT_EQ(decoded->height, 9);
    EXPECT_FALSE(decoded->premultiplied);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(ImageDecoder, ReadsJpegAsOpaque)
{
    Image image = test::gradientImage(16, 16);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        // JPEG carries no alpha and decodes as opaque, so the source must be opaque too or its
        // alpha would count as a difference.
        image.pixels[i] = 255;
    }
    // Even at quality 100 JPEG is lossy, hence a tolerance instead of equality.
    const std::optional<Image> decoded = decodeImage(test::encodeJpeg(image, 100), "photo.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 16);
    EXPECT_EQ(decoded->height, 16);
    EXPECT_LE(maxChannelDifference(*decoded, image), 12);
}

TEST(ImageDecoder, ReadsEveryPvrFormatAndVersion)
{
    struct Case {
        pvr::PixelFormat format;
        int version;
        bool premultiplied;
        int tolerance;
    };
    // The tolerances follow from the bits kept per channel. Four bits step by 255 / 15 = 17, so
    // rounding is off by at most 8.5, hence 9; five bits step by 255 / 31, about 8.2, so the error
    // stays near 4.
    const Case cases[] = {
        {pvr::PixelFormat::RGBA8888, 3, false, 0}, {pvr::PixelFormat::RGBA8888, 3, true, 0},
        {pvr::PixelFormat::RGBA4444, 3, false, 9}, {pvr::PixelFormat::RGBA4444, 3, true, 9},
        {pvr::PixelFormat::RGB565, 3, false, 4},   {pvr::PixelFormat::RGBA8888, 2, false, 0},
        {pvr::PixelFormat::RGBA4444, 2, false, 9}, {pvr::PixelFormat::RGB565, 2, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "format " << int(c.format) << " version " << c.version << " premultiplied " << c.premultiplied);
        Image image = test::gradientImage(5, 7);
        // RGB565 has no room for alpha, so the source is made opaque to match what comes back.
        if (c.format == pvr::PixelFormat::RGB565) {
            for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
                image.pixels[i] = 255;
            }
        }
        // Done before encoding, so that the file has to carry the premultiplied state and the
        // decoder has to report it.
        if (c.premultiplied) {
            image.premultiply();
        }
        const std::optional<Image> decoded = decodeImage(ccz::deflate(pvr::encode(image, c.format, c.version)), "x");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 5);
        EXPECT_EQ(decoded->height, 7);
        EXPECT_EQ(decoded->premultiplied, c.premultiplied);
        EXPECT_LE(maxChannelDifference(*decoded, image), c.tolerance);
    }
}

TEST(ImageDecoder, SkipsPvrMetadataBeforeThePixels)
{
    const Image image = test::gradientImage(2, 2);
    std::string bytes = pvr::encode(image, pvr::PixelFormat::RGBA8888);
    const std::string metadata(12, 'm');
    // The twelve bytes go between header and pixels, and the size field at offset 48 announces
    // them. A decoder that ignored the field would read them as the first three RGBA pixels.
    bytes.insert(pvr::kHeaderSize, metadata);
    put32LittleEndian(bytes, 48, static_cast<std::uint32_t>(metadata.size()));
    const std::optional<Image> decoded = decodeImage(bytes, "meta.pvr");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(ImageDecoder, RefusesBrokenInputWithOneLogLine)
{
    const Image image = test::gradientImage(8, 8);
    const std::string png = pngBytes(image);
    const std::string jpeg = test::encodeJpeg(image);
    const std::string pvr = pvr::encode(image, pvr::PixelFormat::RGBA8888);
    const std::string ccz = ccz::deflate(pvr);

    std::string hugePvr = pvr;
    // Offsets 24 and 28 hold height and width. At four bytes a pixel this claims 40,000,000,000
    // bytes, more than 32 bits can count, so the size has to be refused before it is used.
    put32LittleEndian(hugePvr, 24, 100000);
    put32LittleEndian(hugePvr, 28, 100000);
    std::string unknownPvrFormat = pvr;
    // Offset 12 is the upper half of the 64-bit pixel format, which gives the bits per channel;
    // the channel order in the lower half stays valid.
    put32LittleEndian(unknownPvrFormat, 12, 0x20202020);
    std::string cubePvr = pvr;
    // Offset 40 is the number of faces, and six make a cube map.
    put32LittleEndian(cubePvr, 40, 6);
    std::string wrongLengthCcz = ccz;
    // The declared length is one byte more than the stream inflates to, so even a mismatch of one
    // byte must be noticed.
    put32BigEndian(wrongLengthCcz, 12, static_cast<std::uint32_t>(pvr.size() + 1));
    std::string hugeLengthCcz = ccz;
    // Almost 4 GiB: this has to fail on the declared length itself, as the expected message shows,
    // not on the stream.
    put32BigEndian(hugeLengthCcz, 12, 0xfffffff0u);
    std::string otherCompressionCcz = ccz;
    // The compression type is a 16-bit big-endian field at offset 4, so this sets its low byte; 0
    // means zlib.
    otherCompressionCcz[5] = 1;
    std::string pvrBehindMetadataEnd = pvr;
    // Added to the 52-byte header in 32 bits this size would wrap round to 51 and seem to fit, so
    // the bounds check must not overflow.
    put32LittleEndian(pvrBehindMetadataEnd, 48, 0xffffffffu);

    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"truncated png", png.substr(0, png.size() / 2), "PNG"},
        {"png header only", png.substr(0, 40), "PNG"},
        {"truncated jpeg", jpeg.substr(0, jpeg.size() / 2), "truncated JPEG"},
        {"jpeg signature only", jpeg.substr(0, 3), "JPEG"},
        {"truncated pvr", pvr.substr(0, pvr.size() - 1), "truncated PVR"},
        {"pvr header cut", pvr.substr(0, 30), "no PVR header"},
        {"huge pvr", hugePvr, "unsupported size"},
        {"unknown pvr format", unknownPvrFormat, "pixel format"},
        {"cube map pvr", cubePvr, "cube map"},
        {"pvr metadata past the end", pvrBehindMetadataEnd, "truncated PVR"},
        {"truncated ccz", ccz.substr(0, ccz.size() - 5), "CCZ stream"},
        {"ccz header cut", ccz.substr(0, 10), "no CCZ header"},
        {"ccz longer than declared", wrongLengthCcz, "CCZ stream"},
        {"ccz declares too much", hugeLengthCcz, "uncompressed bytes"},
        {"ccz other compression", otherCompressionCcz, "compression"},
        {"text", "hello", "not a PNG, JPEG or PVR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the count of one line per failure exact. The
        // assertion on that count also protects the reads of the first line below it.
        zen::testing::LogCapture capture;
        EXPECT_FALSE(decodeImage(c.bytes, c.name));
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_TRUE(capture.contains(c.logged)) << capture.lines[0];
        EXPECT_TRUE(capture.contains(c.name)) << capture.lines[0];
    }
}

TEST(ImageDecoder, RefusesAForgedHugePngBeforeAllocating)
{
    // A valid IHDR with a correct CRC that claims 100000 x 100000 pixels.
    std::string png = pngBytes(test::gradientImage(2, 2));
    put32BigEndian(png, 16, 100000);
    put32BigEndian(png, 20, 100000);
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right after them at 29. With a stale one the decoder could refuse the file for its
    // checksum and never reach the size check.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17));
    put32BigEndian(png, 29, crc);
    zen::testing::LogCapture capture;
    EXPECT_FALSE(decodeImage(png, "forged.png"));
    EXPECT_TRUE(capture.contains("unsupported size")) << (capture.lines.empty() ? "" : capture.lines[0]);
}

TEST(Image, PremultiplyAndBackKeepsOpaqueAndClearsTransparent)
{
    Image image = Image::blank(3, 1, false);
    const std::uint8_t pixels[] = {200, 100, 50, 255, 200, 100, 50, 128, 200, 100, 50, 0};
    image.pixels.assign(std::begin(pixels), std::end(pixels));
    image.premultiply();
    EXPECT_TRUE(image.premultiplied);
    // 200 * 128 / 255 is about 100.4 and is stored as 100; going back, 100 * 255 / 128 is about
    // 199.2, which is why the checks below allow a difference of 1.
    EXPECT_EQ(image.pixels[4], 100);
    EXPECT_EQ(image.pixels[8], 0);
    image.unpremultiply();
    EXPECT_FALSE(image.premultiplied);
    EXPECT_EQ(image.pixels[0], 200);
    EXPECT_NEAR(image.pixels[4], 200, 1);
    EXPECT_NEAR(image.pixels[6], 50, 1);
    // At alpha 0 the colour was multiplied away and cannot be recovered, so it stays 0 and no
    // division by zero may occur.
    EXPECT_EQ(image.pixels[8], 0);
}

TEST(ImageDecoder, ReadsPngWrittenByAnotherTool)
{
    // The sheet picture jimp wrote for free-tex-packer-core (tools/render-fixtures): its turned red frame
    // occupies x 1..16, y 33..52, red along the top and white along the bottom.
    const std::optional<std::string> bytes = FileUtils().readBytes(ZEN_FIXTURES_DIR "/render/other-tools/packed.png");
    ASSERT_TRUE(bytes);
    const std::optional<Image> image = decodeImage(*bytes, "packed.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 34);
    EXPECT_EQ(image->height, 82);
    const auto pixel = [&](int x, int y) { return &image->pixels[(std::size_t(y) * image->width + x) * 4]; };
    EXPECT_EQ(pixel(2, 34)[0], 255);
    EXPECT_EQ(pixel(2, 34)[1], 0);
    // Red and white both have full red, so green tells them apart: 0 at the top of the frame, 255
    // here near its bottom. Both points lie one pixel inside the frame's edge.
    EXPECT_EQ(pixel(15, 51)[1], 255);
    EXPECT_EQ(pixel(0, 0)[3], 0); // the packer's padding stays transparent
}
