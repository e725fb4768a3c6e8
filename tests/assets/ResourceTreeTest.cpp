// Checks the generated resource tree against the committed manifest of every name the game uses: frames in their
// sheets and inside their atlases, real pictures, fonts, particles, sounds and music, and the sets that must match.
#include <gtest/gtest.h>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ResourceManifest.h"
#include "engine/io/PropertyList.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/ImageDecoder.h"

namespace {

namespace fs = std::filesystem;
using zen::Value;
using zen::ValueMap;
using zen::testing::kResources;
using zen::testing::manifest;

const std::array<std::string, 3> kArtFolders = {"SD", "HD", "HDR"};

// The defaulted comparison lets gtest compare sizes directly, and also an optional size with a
// plain one, where an empty optional counts as unequal.
struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// gtest uses this operator to print a failed comparison as "128x64" rather than as raw bytes.
std::ostream& operator<<(std::ostream& out, const Size& size)
{
    return out << size.width << "x" << size.height;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// An empty optional means the file could not be opened. A file that opens but holds nothing gives
// an empty string instead, so callers that need content check the length themselves.
std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads four bytes with the most significant first, so 00 00 01 00 gives 256. The caller must have
// made sure that at + 4 does not pass the end.
std::uint32_t bigEndian32(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would set the higher bits of the result.
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::uint32_t littleEndian32(const unsigned char* bytes)
{
    // The top byte is widened to unsigned before the shift, because a value of 128 or more moved
    // up 24 places does not fit in a signed int.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Size from the CCZ wrapper and the PVR v3 header inside it; only the header is inflated.
std::optional<Size> pvrCczSize(const std::string& bytes)
{
    // The wrapper takes 16 bytes, and the zlib data starts right after it. The length test comes
    // first so that the byte reads that follow stay inside the string.
    if (bytes.size() < 16 || bytes.compare(0, 4, "CCZ!") != 0 || bytes[4] != 0 || bytes[5] != 0 || bytes[6] != 0 ||
        bytes[7] != 2) {
        return std::nullopt;
    }
    const std::uint32_t unpackedLength = bigEndian32(bytes, 12);
    // The output buffer is exactly as long as a PVR v3 header, which is what makes inflate stop
    // before the pixels.
    std::array<unsigned char, 52> header{};
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    // zlib declares its input pointer without const but does not write through it, so casting the
    // const away leaves the file's bytes unchanged.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + 16));
    stream.avail_in = static_cast<uInt>(bytes.size() - 16);
    stream.next_out = header.data();
    stream.avail_out = header.size();
    // With pixels still to come, inflate fills the 52 bytes and returns Z_OK. Z_STREAM_END is
    // accepted too, for a stream that ends within this call.
    const int status = inflate(&stream, Z_SYNC_FLUSH);
    // Released before the results are judged, so that the early returns below do not leak zlib's
    // state.
    inflateEnd(&stream);
    // Any room left in the buffer means the stream held less than a full header, and the fields
    // read below would be partly zero filler.
    if ((status != Z_OK && status != Z_STREAM_END) || stream.avail_out != 0) {
        return std::nullopt;
    }
    // A PVR v3 pixel format can be spelt out as four channel letters followed by the bits of each.
    // Eight bits for each of r, g, b and a make four bytes a pixel, the figure used for the length
    // below.
    const std::array<unsigned char, 8> rgba8888 = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
    // Read with the lowest byte first, the constant is the bytes 'P', 'V', 'R' and 3, the mark of
    // a version 3 file in little-endian order.
    if (littleEndian32(header.data()) != 0x03525650 ||
        !std::equal(rgba8888.begin(), rgba8888.end(), header.data() + 8)) {
        return std::nullopt;
    }
    // The header stores height before width, at offsets 24 and 28, so the two are read in the
    // opposite order to Size.
    const Size size{static_cast<int>(littleEndian32(header.data() + 28)),
                    static_cast<int>(littleEndian32(header.data() + 24))};
    // The unpacked length must be the header plus one uncompressed image and nothing else. For
    // 2048x2048 that is 52 + 4 * 2048 * 2048 = 16777268. The 64-bit factor comes first so that the
    // product is worked out in 64 bits.
    const std::uint64_t expected = 52 + std::uint64_t{4} * size.width * size.height;
    // The last header word is the length of the metadata between header and pixels. It must be
    // zero for the sum above to hold.
    if (unpackedLength != expected || littleEndian32(header.data() + 48) != 0) {
        return std::nullopt;
    }
    return size;
}

// Walks the marker segments from the start of the file until a frame header gives the size. A
// broken chain of markers, or data that ends first, gives no size.
std::optional<Size> jpegSize(const std::string& bytes)
{
    // Starts behind the two-byte start-of-image marker, which has no length field and is checked
    // just below.
    size_t at = 2;
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        return std::nullopt;
    }
    // The furthest byte read in a round is at + 8, so this bound keeps the reads inside the data.
    while (at + 9 < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        // The stored length counts its own two bytes but not the marker's two. A segment at 2 with
        // length 16 therefore ends at 20, where the next marker must be.
        const size_t length =
            static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]);
        // These four are start-of-frame markers, which carry the picture's size. 0xC4, the next
        // value, defines Huffman tables and has to be stepped over like other segments.
        if (marker >= 0xC0 && marker <= 0xC3) {
            // Height comes before width in a frame header. The bytes 04 00 at offset 7 give a
            // width of 1024.
            return Size{static_cast<unsigned char>(bytes[at + 7]) << 8 | static_cast<unsigned char>(bytes[at + 8]),
                        static_cast<unsigned char>(bytes[at + 5]) << 8 | static_cast<unsigned char>(bytes[at + 6])};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<Size> pngSize(const std::string& bytes)
{
    // IHDR is the first chunk of a PNG. Its type sits at 12, behind the 8-byte signature and a
    // 4-byte length, so width is at 16 and height at 20, which is why 24 bytes are required.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return Size{static_cast<int>(bigEndian32(bytes, 16)), static_cast<int>(bigEndian32(bytes, 20))};
}

// Picks the header reader by the file's extension. A missing file, an unknown extension and a
// damaged header all give the same empty result, so callers can report just "missing or
// unreadable".
std::optional<Size> pictureSize(const fs::path& path)
{
    const auto bytes = readFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    const std::string name = path.filename().string();
    if (name.ends_with(".pvr.ccz")) {
        return pvrCczSize(*bytes);
    }
    if (name.ends_with(".jpg")) {
        return jpegSize(*bytes);
    }
    if (name.ends_with(".png")) {
        return pngSize(*bytes);
    }
    return std::nullopt;
}

std::optional<Rect> parseRect(const std::string& text)
{
    Rect rect;
    // sscanf returns how many numbers it stored, so anything below four means the text broke off
    // or did not have this shape. "{{2,4},{64,32}}" gives x 2, y 4, width 64 and height 32.
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width, &rect.height) != 4) {
        return std::nullopt;
    }
    return rect;
}

std::optional<Size> parseSize(const std::string& text)
{
    Size size;
    if (std::sscanf(text.c_str(), "{%d,%d}", &size.width, &size.height) != 2) {
        return std::nullopt;
    }
    return size;
}

// Stands in for map.at without throwing: an absent key reads as the null value, which lets callers
// chain lookups and leave the complaint to the check that follows. Treat the result as valid no
// longer than the map.
const Value& at(const ValueMap& map, const std::string& key)
{
    const auto found = map.find(key);
    return found == map.end() ? Value::null() : found->second;
}

// The parts of a sheet description that the tests need. Each frame keeps its raw fields, and the
// tests parse the rectangles and sizes themselves.
struct Sheet {
    std::string texture;
    Size declaredSize;
    std::map<std::string, ValueMap> frames;
};

std::optional<Sheet> loadSheet(const fs::path& folder, const std::string& name)
{
    const auto text = readFile(folder / (name + ".plist"));
    if (!text) {
        return std::nullopt;
    }
    const ValueMap root = zen::plist::parseDictionary(*text, name);
    const ValueMap& metadata = at(root, "metadata").asValueMap();
    Sheet sheet;
    sheet.texture = at(metadata, "textureFileName").asString();
    // Both texture entries must name the same file, so that whichever one a reader of the sheet
    // uses, it gets the same atlas.
    if (at(metadata, "format").asInt() != 3 || at(metadata, "realTextureFileName").asString() != sheet.texture) {
        return std::nullopt;
    }
    // A size that cannot be parsed becomes 0x0 here rather than failing the load. The comparison
    // with the real atlas then exposes it.
    sheet.declaredSize = parseSize(at(metadata, "size").asString()).value_or(Size{});
    // The fields are copied out because the parsed dictionary ends with this function.
    for (const auto& [frame, fields] : at(root, "frames").asValueMap()) {
        sheet.frames[frame] = fields.asValueMap();
    }
    return sheet;
}

std::map<std::string, std::vector<std::string>> framesBySheet()
{
    std::map<std::string, std::vector<std::string>> sheets;
    for (const auto& line : manifest("frames.txt")) {
        sheets[line.at(0)].push_back(line.at(1));
    }
    return sheets;
}

// A picture or, written "sheet:frame", a frame's original size.
std::optional<Size> memberSize(const fs::path& folder, const std::string& member)
{
    // A member without a colon is a file in the folder. With one, the text before it names the
    // sheet, without ".plist", and the text after it names the frame.
    const auto colon = member.find(':');
    if (colon == std::string::npos) {
        return pictureSize(folder / member);
    }
    const auto sheet = loadSheet(folder, member.substr(0, colon));
    // The frame is looked for first because the map's at() below throws on an unknown key. An
    // absent frame comes back as an empty size, which compares unequal to a real one.
    if (!sheet || !sheet->frames.contains(member.substr(colon + 1))) {
        return std::nullopt;
    }
    return parseSize(at(sheet->frames.at(member.substr(colon + 1)), "spriteSourceSize").asString());
}

class ArtFolderTest : public ::testing::TestWithParam<std::string> {
protected:
    fs::path folder() const { return kResources / GetParam(); }
};

TEST_P(ArtFolderTest, EveryNamedFrameIsInItsSheetAtItsOriginalSize)
{
    for (const auto& [name, frames] : framesBySheet()) {
        const auto sheet = loadSheet(folder(), name);
        // A fatal check, since the sheet is dereferenced from here on.
        ASSERT_TRUE(sheet) << name << ".plist is missing or not a format-3 sheet in " << folder();
        EXPECT_EQ(sheet->texture, name + ".pvr.ccz");
        for (const std::string& frame : frames) {
            ASSERT_TRUE(sheet->frames.contains(frame)) << frame << " is not in " << name << ".plist";
            const ValueMap& fields = sheet->frames.at(frame);
            const auto rect = parseRect(at(fields, "textureRect").asString());
            ASSERT_TRUE(rect) << frame;
            // A rotated frame takes up its width and height swapped in the atlas, so the plain
            // bounds check in EveryFrameLiesInsideItsAtlas relies on named frames not being
            // rotated.
            EXPECT_FALSE(at(fields, "textureRotated").asBool()) << frame;
            // Equal sizes show that the frame was not trimmed when packed. An original size that
            // cannot be parsed is an empty optional and fails as well.
            EXPECT_EQ(parseSize(at(fields, "spriteSourceSize").asString()), (Size{rect->width, rect->height})) << frame;
        }
    }
}

TEST_P(ArtFolderTest, EveryFrameLiesInsideItsAtlas)
{
    int sheets = 0;
    // Starts from the files on disk, not from the manifest, so frames the manifest does not
    // mention are checked too. The walk stays on the top level, where the sheets lie.
    for (const auto& entry : fs::directory_iterator(folder())) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".plist")) {
            continue;
        }
        ++sheets;
        // Drops the six characters of ".plist", because loadSheet adds them again.
        const std::string name = file.substr(0, file.size() - 6);
        const auto sheet = loadSheet(folder(), name);
        ASSERT_TRUE(sheet) << file;
        const auto atlas = pictureSize(folder() / sheet->texture);
        ASSERT_TRUE(atlas) << sheet->texture << " is not a readable RGBA8888 .pvr.ccz";
        EXPECT_EQ(*atlas, sheet->declaredSize) << file;
        EXPECT_FALSE(sheet->frames.empty()) << file;
        for (const auto& [frame, fields] : sheet->frames) {
            const auto rect = parseRect(at(fields, "textureRect").asString());
            ASSERT_TRUE(rect) << frame;
            // Far edges may touch the border: in a 128-wide atlas a frame at x 100 may be 28 wide,
            // since 128 <= 128, but not 29.
            EXPECT_TRUE(rect->x >= 0 && rect->y >= 0 && rect->width > 0 && rect->height > 0 &&
                        rect->x + rect->width <= atlas->width && rect->y + rect->height <= atlas->height)
                << frame << " at " << rect->x << "," << rect->y << " " << rect->width << "x" << rect->height
                << " leaves its " << *atlas << " atlas " << sheet->texture;
        }
    }
    // EveryNamedFrameIsInItsSheetAtItsOriginalSize shows that each sheet of the manifest is on
    // disk, so a higher count here can come only from an extra one.
    EXPECT_EQ(sheets, static_cast<int>(framesBySheet().size())) << "a sheet description the game never loads";
}

TEST_P(ArtFolderTest, EveryNamedPictureIsARealImage)
{
    for (const auto& line : manifest("pictures.txt")) {
        EXPECT_TRUE(pictureSize(folder() / line.at(0))) << line.at(0) << " is missing or unreadable in " << folder();
    }
}

TEST_P(ArtFolderTest, PicturesThatMustMatchShareOneSize)
{
    // The first word of a line is a label for the messages, the second the member that sets the
    // size, and the others must equal it. Members may be pictures or "sheet:frame" names.
    for (const auto& line : manifest("sizes.txt")) {
        const auto first = memberSize(folder(), line.at(1));
        ASSERT_TRUE(first) << line.at(1);
        for (size_t i = 2; i < line.size(); ++i) {
            EXPECT_EQ(memberSize(folder(), line[i]), first) << line[0] << ": " << line[i] << " vs " << line[1];
        }
    }
}

TEST_P(ArtFolderTest, EveryPictureDecodesWithTheEngineAtItsHeaderSize)
{
    // Recursive, so that pictures in subfolders, such as the particle textures, are decoded too.
    for (const auto& entry : fs::recursive_directory_iterator(folder())) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".pvr.ccz") && !file.ends_with(".jpg") && !file.ends_with(".png")) {
            continue;
        }
        const auto bytes = readFile(entry.path());
        ASSERT_TRUE(bytes) << entry.path();
        const auto image = zen::decodeImage(*bytes, file);
        ASSERT_TRUE(image) << entry.path() << " does not decode";
        EXPECT_FALSE(image->premultiplied) << file;
        // The header readers above and the engine's decoder work out the size separately, so
        // agreement here supports the other tests that trust pictureSize.
        EXPECT_EQ(pictureSize(entry.path()), (Size{image->width, image->height})) << file;
    }
}

TEST_P(ArtFolderTest, FontsCoverTheGameTextsWithGlyphsOnTheirPages)
{
    // The list starts with the small and capital n with tilde and gains the 95 printable ASCII
    // characters from 32 to 126, which makes 97 in all.
    std::vector<char32_t> needed = {U'\u00F1', U'\u00D1'};
    for (char32_t c = 32; c < 127; ++c) {
        needed.push_back(c);
    }
    for (const auto& line : manifest("fonts.txt")) {
        const auto text = readFile(folder() / line.at(0));
        ASSERT_TRUE(text) << line.at(0);
        const auto font = zen::BitmapFont::parse(*text, line.at(0));
        ASSERT_TRUE(font) << line.at(0);
        // Page sizes are stored in the order the font lists its pages, because a glyph refers to
        // its page by index.
        std::vector<Size> pages;
        for (const std::string& page : font->pages()) {
            const auto size = pictureSize(folder() / page);
            ASSERT_TRUE(size) << line.at(0) << " names the missing page " << page;
            pages.push_back(*size);
        }
        for (char32_t c : needed) {
            const zen::BitmapGlyph* glyph = font->glyph(c);
            ASSERT_NE(glyph, nullptr) << line.at(0) << " lacks character " << static_cast<std::uint32_t>(c);
            // The cast turns a negative page number into a huge one, so this single comparison
            // guards both ends of the index used on the next line.
            ASSERT_LT(static_cast<size_t>(glyph->page), pages.size()) << line.at(0);
            const Size& page = pages[static_cast<size_t>(glyph->page)];
            // A glyph that ends exactly on the page's edge passes.
            EXPECT_TRUE(glyph->x >= 0 && glyph->y >= 0 && glyph->x + glyph->width <= page.width &&
                        glyph->y + glyph->height <= page.height)
                << line.at(0) << ": glyph " << static_cast<std::uint32_t>(c) << " leaves its page";
        }
    }
}

TEST_P(ArtFolderTest, ParticleTexturesAreInTheArtFolder)
{
    // The description lies at the root but its texture in the art folder, under the same
    // subfolder. For "Particles/paperTrail.plist" in HD, the picture is looked for in
    // HD/Particles.
    for (const auto& line : manifest("particles.txt")) {
        const auto text = readFile(kResources / line.at(0));
        ASSERT_TRUE(text) << line.at(0);
        // The parsed dictionary is a temporary that lasts until the end of this statement, so the
        // name has to be copied into a string.
        const std::string texture = at(zen::plist::parseDictionary(*text), "textureFileName").asString();
        EXPECT_TRUE(pictureSize(folder() / fs::path(line.at(0)).parent_path() / texture))
            << texture << " of " << line.at(0) << " is not in " << folder();
    }
}

INSTANTIATE_TEST_SUITE_P(Resources, ArtFolderTest, ::testing::ValuesIn(kArtFolders));

TEST(ArtFolders, HdIsTwiceSdAndHdrTwiceHd)
{
    // Gathers plain pictures and "sheet:frame" names in one list, since memberSize understands
    // both forms.
    std::vector<std::string> members;
    for (const auto& line : manifest("pictures.txt")) {
        members.push_back(line.at(0));
    }
    for (const auto& line : manifest("frames.txt")) {
        members.push_back(line.at(0) + ":" + line.at(1));
    }
    for (const std::string& member : members) {
        // SD is the reference and the larger sizes must be exact multiples: 100x50 in SD means
        // 200x100 in HD and 400x200 in HDR, without rounding.
        const auto sd = memberSize(kResources / "SD", member);
        ASSERT_TRUE(sd) << member;
        EXPECT_EQ(memberSize(kResources / "HD", member), (Size{sd->width * 2, sd->height * 2})) << member;
        EXPECT_EQ(memberSize(kResources / "HDR", member), (Size{sd->width * 4, sd->height * 4})) << member;
    }
}

TEST(ResourceRoot, SoundsAndMusicAreMp3UnderTheirExactNames)
{
    for (const auto& line : manifest("audio.txt")) {
        const auto bytes = readFile(kResources / line.at(0));
        // The length check also covers the reads of the first two bytes below.
        ASSERT_TRUE(bytes && bytes->size() > 1000) << line.at(0) << " is missing or empty";
        // An MPEG audio frame begins with eleven set bits: a full 0xFF and the top three bits of
        // the next byte. With 0xFB as the second byte, 0xFB & 0xE0 is 0xE0 and passes. A file may
        // also open with an ID3 tag instead.
        const bool frameSync =
            static_cast<unsigned char>((*bytes)[0]) == 0xFF && (static_cast<unsigned char>((*bytes)[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(frameSync || bytes->compare(0, 3, "ID3") == 0) << line.at(0) << " is not an MP3 stream";
    }
}

TEST(ResourceRoot, ParticleDescriptionsAreGravityEmittersWithTheirDurations)
{
    // These two effects must run until they are stopped, which a duration of -1 expresses. The
    // other descriptions must end by themselves after a positive time.
    const std::set<std::string> trails = {"Particles/paperTrail.plist", "Particles/swapParticles.plist"};
    for (const auto& line : manifest("particles.txt")) {
        const auto text = readFile(kResources / line.at(0));
        ASSERT_TRUE(text) << line.at(0);
        const ValueMap description = zen::plist::parseDictionary(*text, line.at(0));
        EXPECT_EQ(at(description, "emitterType").asInt(), 0) << line.at(0);
        EXPECT_GT(at(description, "maxParticles").asInt(), 0) << line.at(0);
        const double duration = at(description, "duration").asDouble();
        if (trails.contains(line.at(0))) {
            EXPECT_EQ(duration, -1.0) << line.at(0) << " must be endless";
        } else {
            EXPECT_GT(duration, 0.0) << line.at(0) << " must be a finite burst";
        }
    }
}

TEST(ResourceRoot, BundledFontAndDataFoldersAreThere)
{
    const auto font = readFile(kResources / "Fonts" / "Comfortaa-Bold.ttf");
    ASSERT_TRUE(font && font->size() > 12);
    // The length is given explicitly because the signature begins with a zero byte, at which a
    // string built from the bare literal would already end.
    EXPECT_EQ(font->compare(0, 4, std::string("\0\1\0\0", 4)), 0) << "not a TrueType face";
    EXPECT_TRUE(fs::exists(kResources / "Fonts" / "Comfortaa-OFL.txt"));
    EXPECT_TRUE(fs::is_directory(kResources / "Levels"));
    EXPECT_TRUE(fs::is_directory(kResources / "ConfigData"));
}

} // namespace
