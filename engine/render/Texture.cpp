#include "engine/render/Texture.h"

#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/OffThreadRelease.h"
#include "engine/render/ImageDecoder.h"

namespace zen {

namespace {

// Pixels past this size are freed off the calling thread: a map band of 3.5 MB took a millisecond to free.
constexpr std::size_t kReleasedOffThreadBytes = 256 * 1024;

struct Registry {
    std::unordered_map<TextureId, Texture*> live;
    TextureId nextId = 1; // never reused, so a stale id in a renderer cannot find another picture
    std::uint64_t destroyed = 0;
};

// Never destroyed: caches that are themselves static release their textures at exit, after any ordinary
// static registry would be gone.
Registry& registry()
{
    static Registry* instance = new Registry;
    return *instance;
}

} // namespace

Texture::Texture(Image image, float contentScaleFactor) :
    id_(registry().nextId++), contentScaleFactor_(contentScaleFactor > 0 ? contentScaleFactor : 1.0f),
    image_(std::move(image))
{
    registry().live.emplace(id_, this);
}

Texture::~Texture()
{
    registry().live.erase(id_);
    ++registry().destroyed;
    freePixels();
}

bool Texture::releasePixels()
{
    if (sourceFile_.empty()) {
        return false;
    }
    freePixels();
    return true;
}

void Texture::freePixels()
{
    if (image_.pixels.size() >= kReleasedOffThreadBytes) {
        OffThreadRelease::release(std::move(image_.pixels));
        image_.pixels = {};
    } else {
        std::vector<std::uint8_t>().swap(image_.pixels);
    }
}

bool Texture::reloadPixels()
{
    if (hasPixels()) {
        return true;
    }
    std::optional<Image> image = readImageFile(sourceFile_);
    if (!image || image->width != image_.width || image->height != image_.height) {
        log::error("texture: %s cannot be decoded again at %dx%d", sourceFile_.c_str(), image_.width, image_.height);
        return false;
    }
    image_ = std::move(*image);
    return true;
}

const Texture* Texture::find(TextureId id)
{
    return findForUpload(id);
}

Texture* Texture::findForUpload(TextureId id)
{
    const auto found = registry().live.find(id);
    return found == registry().live.end() ? nullptr : found->second;
}

TextureId Texture::newestId()
{
    return registry().nextId - 1;
}

std::uint64_t Texture::destructionCount()
{
    return registry().destroyed;
}

} // namespace zen
