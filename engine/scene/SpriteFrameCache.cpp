/*
 * Reads sheet descriptions into a map from name to shared frame. Loading from a file finds the
 * description, then its texture, and hands both to addSpriteFramesWithDictionary, which parses
 * each entry by the sheet's format, checks it against the texture and stores it under its name and
 * aliases. A bad entry costs only itself, while a missing dictionary or texture or an unknown
 * format stops the load before the map changes. Changes to the map also raise the generation
 * number.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace zen {

namespace {

// "{{x,y},{w,h}}", "{x,y}": the numbers in order, or nothing unless there are exactly `count`.
std::optional<std::vector<float>> numbersIn(const std::string& text, std::size_t count)
{
    // Braces, commas and spaces are skipped without checking how they nest, so "{{2,3},{40,50}}"
    // and "2 3 40 50" both give 2, 3, 40, 50. Other characters between numbers refuse the text.
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A lone sign or dot converts nothing and leaves end at p; without this exit the loop
            // would never advance.
            if (end == p) {
                return std::nullopt;
            }
            numbers.push_back(value);
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return std::nullopt;
        }
    }
    if (numbers.size() != count) {
        return std::nullopt;
    }
    return numbers;
}

std::optional<Rect> rectFrom(const Value& value)
{
    const auto n = numbersIn(value.asString(), 4);
    return n ? std::optional<Rect>(Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3])) : std::nullopt;
}

std::optional<Vec2> pointFrom(const Value& value)
{
    const auto n = numbersIn(value.asString(), 2);
    return n ? std::optional<Vec2>(Vec2((*n)[0], (*n)[1])) : std::nullopt;
}

std::optional<Size> sizeFrom(const Value& value)
{
    const auto n = numbersIn(value.asString(), 2);
    return n ? std::optional<Size>(Size((*n)[0], (*n)[1])) : std::nullopt;
}

struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// Reads one entry by the key names of its format. Only an unusable rect rejects the entry. The
// caller has already limited format to 0 to 3, so what falls past the first two branches is format
// 3.
std::optional<FrameFields> readFrame(const ValueMap& frame, int format)
{
    FrameFields fields;
    if (format == 0) {
        const char* keys[] = {"x", "y", "width", "height"};
        // Format 0 keeps plain numbers under separate keys; the rect needs all four of them.
        for (const char* key : keys) {
            if (!valueForKey(frame, key).isNumber()) {
                return std::nullopt;
            }
        }
        fields.rect = Rect(valueForKey(frame, "x").asFloat(), valueForKey(frame, "y").asFloat(),
                           valueForKey(frame, "width").asFloat(), valueForKey(frame, "height").asFloat());
        fields.offset = Vec2(valueForKey(frame, "offsetX").asFloat(), valueForKey(frame, "offsetY").asFloat());
        // The sign is dropped, so a negative untrimmed size does not fail fitsTexture later.
        fields.originalSize = Size(std::abs(valueForKey(frame, "originalWidth").asFloat()),
                                   std::abs(valueForKey(frame, "originalHeight").asFloat()));
        return fields;
    }
    if (format == 1 || format == 2) {
        const auto rect = rectFrom(valueForKey(frame, "frame"));
        const auto offset = pointFrom(valueForKey(frame, "offset"));
        const auto original = sizeFrom(valueForKey(frame, "sourceSize"));
        if (!rect) {
            return std::nullopt;
        }
        fields.rect = *rect;
        fields.offset = offset.value_or(Vec2());
        // A missing or malformed untrimmed size counts as untrimmed and takes the rect's size.
        fields.originalSize = original.value_or(rect->size);
        // The turned flag is honoured in format 2 only; a format 1 frame is upright even if the
        // key is there.
        fields.rotated = format == 2 && valueForKey(frame, "rotated").asBool();
        return fields;
    }
    const auto rect = rectFrom(valueForKey(frame, "textureRect"));
    const auto offset = pointFrom(valueForKey(frame, "spriteOffset"));
    const auto original = sizeFrom(valueForKey(frame, "spriteSourceSize"));
    if (!rect) {
        return std::nullopt;
    }
    fields.rect = *rect;
    fields.offset = offset.value_or(Vec2());
    fields.originalSize = original.value_or(rect->size);
    fields.rotated = valueForKey(frame, "textureRotated").asBool();
    for (const Value& alias : valueForKey(frame, "aliases").asValueVector()) {
        // Entries that are not text or are empty are dropped without losing the frame.
        if (alias.type() == Value::Type::String && !alias.asString().empty()) {
            fields.aliases.push_back(alias.asString());
        }
    }
    return fields;
}

// The packed rect must lie on the texture (turned frames occupy height x width there).
bool fitsTexture(const FrameFields& fields, const Texture& texture)
{
    const float width = fields.rotated ? fields.rect.size.height : fields.rect.size.width;
    const float height = fields.rotated ? fields.rect.size.width : fields.rect.size.height;
    // Each test states what must hold, so a NaN in the rect or the untrimmed size fails too. A
    // 30x50 frame turned at x 80 needs 130 pixels of width and does not fit a texture 128 wide. A
    // zero untrimmed size passes, since SpriteFrame::create replaces it with the rect's size.
    return fields.rect.origin.x >= 0 && fields.rect.origin.y >= 0 && width > 0 && height > 0 &&
           fields.rect.origin.x + width <= float(texture.pixelsWide()) &&
           fields.rect.origin.y + height <= float(texture.pixelsHigh()) && fields.originalSize.width >= 0 &&
           fields.originalSize.height >= 0;
}

// The texture named by the metadata, else the description's name with ".png".
std::string textureNameFor(const ValueMap& description, const std::string& plistPath)
{
    const ValueMap& metadata = valueForKey(description, "metadata").asValueMap();
    // realTextureFileName wins; textureFileName is read only when the first is empty.
    std::string name = valueForKey(metadata, "realTextureFileName").asString();
    if (name.empty()) {
        name = valueForKey(metadata, "textureFileName").asString();
    }
    if (!FileUtils::staysInFolder(name)) {
        // A name that does not stay in the folder is ignored: "sheets/hero.plist" then gives
        // "sheets/hero.png". A path without a dot just gains the ending.
        const std::size_t dot = plistPath.find_last_of('.');
        return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
    }
    return FileUtils::folderOf(plistPath) + name;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::shared()
{
    static SpriteFrameCache instance;
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath)
{
    std::string path = FileUtils::shared().fullPathForName(plistPath);
    if (path.empty()) {
        // When the lookup finds nothing, the name is tried as given. Log lines keep the caller's
        // name either way.
        path = plistPath;
    }
    const ValueMap description = plist::readDictionaryFile(path);
    // Checked before the texture is asked for, so a file that is not a sheet loads no image.
    if (valueForKey(description, "frames").type() != Value::Type::Map) {
        log::warning("sprite frames: %s has no \"frames\" dictionary", plistPath.c_str());
        return false;
    }
    const std::string textureName = textureNameFor(description, path);
    Texture* texture = TextureCache::shared().addImage(textureName);
    if (!texture) {
        log::warning("sprite frames: %s: its texture %s does not load", plistPath.c_str(), textureName.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(description, texture, plistPath);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& description, Texture* texture,
                                                     const std::string& sourceName)
{
    const Value& frames = valueForKey(description, "frames");
    if (!texture || frames.type() != Value::Type::Map) {
        log::warning("sprite frames: %s has no \"frames\" dictionary or no texture", sourceName.c_str());
        return false;
    }
    const ValueMap& metadata = valueForKey(description, "metadata").asValueMap();
    const int format = valueForKey(metadata, "format").asInt();
    if (format < 0 || format > 3) {
        log::warning("sprite frames: %s uses format %d, which we do not read", sourceName.c_str(), format);
        return false;
    }
    std::size_t skipped = 0;
    for (const auto& [name, value] : frames.asValueMap()) {
        const std::optional<FrameFields> fields =
            value.type() == Value::Type::Map ? readFrame(value.asValueMap(), format) : std::nullopt;
        if (!fields || !fitsTexture(*fields, *texture)) {
            ++skipped;
            continue;
        }
        Ref<SpriteFrame> frame = SpriteFrame::create(Ref<Texture>(texture), fields->rect, fields->rotated,
                                                     fields->offset, fields->originalSize);
        // Aliases share the one frame object and must be stored first, because the line after the
        // loop moves the reference out. Where an alias equals another entry's name, whichever is
        // stored later stays.
        for (const std::string& alias : fields->aliases) {
            frames_[alias] = frame;
        }
        frames_[name] = std::move(frame);
    }
    // Raised once for the whole sheet, even if each entry was skipped; the load still counts as a
    // success then.
    ++generation_;
    if (skipped > 0) {
        log::warning("sprite frames: %s: skipped %zu frames with bad values", sourceName.c_str(), skipped);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name)
{
    // A null frame is ignored and leaves the generation alone, so the map gains no null entry
    // here.
    if (frame) {
        frames_[name] = std::move(frame);
        ++generation_;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto found = frames_.find(name);
    if (found == frames_.end()) {
        log::warning("sprite frames: no frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // The cache keeps ownership. Replacing or removing the name may free the frame, so a caller
    // that holds on to it needs its own reference, as Sprite::setSpriteFrame takes.
    return found->second.get();
}

} // namespace zen
