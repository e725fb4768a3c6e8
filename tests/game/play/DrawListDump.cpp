/*
 * Turns a draw list into text and compares such text with stored golden files. The constructor
 * reads the manifests and fills two maps, from texture id to name and from texture id plus pixel
 * rectangle to frame name. dump looks each quad up in both: a hit on a frame or a standalone
 * picture gets its own line, and the rest are counted in runs. Only textures already loaded at
 * construction get a name, so a dump object should be made after the scene it describes.
 * expectMatchesGolden is independent of the maps and takes any text.
 */
#include "DrawListDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace playtest {

namespace {

// Splits each line at white space into words, leaving out empty lines and those that start with #.
// A file that can't be opened gives no entries, and its textures then appear as "texture?".
// Callers read words with at(), so a line with too few of them throws.
std::vector<std::vector<std::string>> manifest(const std::string& name)
{
    std::vector<std::vector<std::string>> lines;
    std::ifstream in(std::filesystem::path(ZEN_MANIFEST_DIR) / name);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::vector<std::string> entry;
        for (std::string word; words >> word;) {
            entry.push_back(word);
        }
        lines.push_back(entry);
    }
    return lines;
}

// Rounds instead of cutting off, because the key must match exactly: 0.25 of 512 may come out as
// 127.99999, which has to become 128 and not 127.
int pixel(float coordinate, int size)
{
    return static_cast<int>(std::lround(coordinate * static_cast<float>(size)));
}

std::string number(float value)
{
    char text[32];
    // Values that would print as zero are set to plain zero first, so -0.03 gives "0.0" and not
    // "-0.0", and a tiny change of sign can't alter a golden.
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::abs(value) < 0.05f ? 0.0f : value));
    return text;
}

} // namespace

DrawListDump::DrawListDump()
{
    zen::SpriteFrameCache& frameCache = zen::SpriteFrameCache::shared();
    for (const auto& line : manifest("frames.txt")) {
        const std::string& frameName = line.at(1);
        // The manifest may list frames of sheets that are not loaded now; they are passed over
        // before the cache is asked for them.
        if (!frameCache.hasSpriteFrame(frameName)) {
            continue;
        }
        const zen::SpriteFrame* frame = frameCache.getSpriteFrameByName(frameName);
        const zen::Texture* texture = frame->getTexture();
        textures[texture->id()] = Texture{line.at(0), texture->pixelsWide(), texture->pixelsHigh(), false};
        const zen::Rect rect = frame->getRectInPixels();
        // The key is made of rounded pixel edges, the same form that dump computes from a quad's
        // texture coordinates. If two names share one rectangle of a texture, the later line of
        // the manifest wins.
        frames[{texture->id(), static_cast<int>(std::lround(rect.minX())), static_cast<int>(std::lround(rect.minY())),
                static_cast<int>(std::lround(rect.maxX())), static_cast<int>(std::lround(rect.maxY()))}] = frameName;
    }
    for (const auto& line : manifest("pictures.txt")) {
        learnTexture(line.at(0), line.at(0), true);
    }
    for (const auto& line : manifest("particles.txt")) {
        const std::string path = zen::FileUtils::shared().fullPathForName(line.at(0));
        const zen::ValueMap description = zen::plist::readDictionaryFile(path);
        const std::string texture = zen::valueForKey(description, "textureFileName").asString();
        // The cache key is the texture's path next to the particle file. The printed name has just
        // the short folder, which keeps the full path out of the goldens.
        learnTexture(zen::FileUtils::folderOf(path) + texture, "Particles/" + texture, false);
    }
    for (const auto& line : manifest("fonts.txt")) {
        // Swaps the last four characters, a dot and three letters, for the page's extension:
        // "digits.fnt" becomes "digits.png".
        const std::string page = line.at(0).substr(0, line.at(0).size() - 4) + ".png";
        learnTexture(page, page, false);
    }
}

void DrawListDump::learnTexture(const std::string& path, const std::string& name, bool picture)
{
    // A texture that is not cached is left out. One that is already known gets the newer name and
    // picture flag, so the order of the lists in the constructor matters.
    if (const zen::Texture* texture = zen::TextureCache::shared().textureForKey(path)) {
        textures[texture->id()] = Texture{name, texture->pixelsWide(), texture->pixelsHigh(), picture};
    }
}

std::string DrawListDump::dump(const zen::DrawList& list) const
{
    std::ostringstream out;
    std::string runName;
    int runCount = 0;
    // Writes the pending run, if there is one. It must come before any other output, or the lines
    // would no longer follow draw order.
    const auto endRun = [&] {
        if (runCount > 0) {
            out << runName << " x" << runCount << "\n";
        }
        runCount = 0;
    };
    for (const zen::DrawCommand& command : list.commands()) {
        if (command.kind == zen::DrawCommand::Kind::SetClip) {
            endRun();
            out << "clip " << (command.clip.enabled ? "on" : "off") << "\n";
            continue;
        }
        const zen::Quad& quad = command.quad;
        const auto known = textures.find(quad.texture);
        std::string name = known == textures.end() ? "texture?" : known->second.name;
        std::string frame;
        if (known != textures.end()) {
            // The bounds start inside out so that the first corner replaces them. Taking the least
            // and greatest values makes a mirrored quad, whose corners come in another order, give
            // the same key as a plain one.
            float u0 = 1, v0 = 1, u1 = 0, v1 = 0;
            for (const zen::Vertex& v : quad.vertices) {
                u0 = std::min(u0, v.u);
                v0 = std::min(v0, v.v);
                u1 = std::max(u1, v.u);
                v1 = std::max(v1, v.v);
            }
            const Texture& t = known->second;
            const auto found = frames.find(
                {quad.texture, pixel(u0, t.width), pixel(v0, t.height), pixel(u1, t.width), pixel(v1, t.height)});
            if (found != frames.end()) {
                frame = found->second;
            }
        }
        // Particles and glyphs come in runs; a frame or a whole picture gets a line of its own.
        if (frame.empty() && !(known != textures.end() && known->second.picture)) {
            if (runCount > 0 && runName != name) {
                endRun();
            }
            runName = name;
            ++runCount;
            continue;
        }
        endRun();
        const zen::Vertex* v = quad.vertices;
        const float cx = (v[0].x + v[1].x + v[2].x + v[3].x) / 4;
        const float cy = (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
        // Lengths are measured along the edges, not from the outer bounds, so a turned sprite
        // keeps its true size. This relies on corners 0, 1 and 2 following one another round the
        // quad, with the width first.
        const float width = std::hypot(v[1].x - v[0].x, v[1].y - v[0].y);
        const float height = std::hypot(v[2].x - v[1].x, v[2].y - v[1].y);
        // The sign makes a clockwise turn positive with y pointing up: an edge that runs from
        // (0,0) to (10,-10) has an angle of -45 and prints as 45.
        const float turn = -std::atan2(v[1].y - v[0].y, v[1].x - v[0].x) * 180 / std::numbers::pi_v<float>;
        out << (frame.empty() ? name : name + ":" + frame) << " c=(" << number(cx) << "," << number(cy) << ") s=("
            << number(width) << "," << number(height) << ")";
        // A smaller turn would print as 0.0, so it is left out, as are white and full opacity
        // below; a plain sprite has just its centre and size.
        if (std::abs(turn) >= 0.05f) {
            out << " rot=" << number(turn);
        }
        if (quad.color.r != 255 || quad.color.g != 255 || quad.color.b != 255) {
            out << " rgb=(" << int(quad.color.r) << "," << int(quad.color.g) << "," << int(quad.color.b) << ")";
        }
        if (quad.color.a != 255) {
            out << " a=" << int(quad.color.a);
        }
        out << "\n";
    }
    // A list that ends in glyphs or particles still has its last run pending here.
    endRun();
    return out.str();
}

bool updatingGoldens()
{
    const char* update = std::getenv("ZAMBORA_UPDATE_GOLDENS");
    // An unset variable gives null, which must be ruled out before the string is built. Values
    // other than "1" leave comparison on.
    return update && std::string(update) == "1";
}

bool expectMatchesGolden(const std::string& text, const std::string& name)
{
    const std::filesystem::path golden = std::filesystem::path(ZEN_FIXTURES_DIR) / "play" / (name + ".txt");
    const std::filesystem::path actual = std::filesystem::path(ZEN_BINARY_DIR) / "play-goldens" / (name + ".txt");
    std::filesystem::create_directories(actual.parent_path());
    // Written ahead of the comparison, so the text is there to look at even when the golden is
    // missing or differs. The temporary stream closes at the end of the statement.
    std::ofstream(actual) << text;
    if (updatingGoldens()) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden) << text;
        return true;
    }
    std::ifstream in(golden);
    if (!in) {
        ADD_FAILURE() << "no golden " << golden << " (ZAMBORA_UPDATE_GOLDENS=1 writes it)";
        return false;
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    std::istringstream want(expected.str());
    std::istringstream got(text);
    std::string wantLine, gotLine;
    // Ends at the first difference, since one line too many would make the following ones differ
    // as well. Reading by lines also means that a missing line break at the very end makes no
    // difference.
    for (int line = 1;; ++line) {
        const bool haveWant = static_cast<bool>(std::getline(want, wantLine));
        const bool haveGot = static_cast<bool>(std::getline(got, gotLine));
        if (!haveWant && !haveGot) {
            return true;
        }
        if (!haveWant || !haveGot || wantLine != gotLine) {
            // The side that ran out shows "(end)", which tells a text that is too short from one
            // with a changed line.
            EXPECT_EQ(haveGot ? gotLine : "(end)", haveWant ? wantLine : "(end)")
                << name << " differs at line " << line << "; the text is in " << actual;
            return false;
        }
    }
}

} // namespace playtest
