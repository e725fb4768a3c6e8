#include "engine/render/Texture.h"

#include <unordered_map>

#include "engine/base/OffThreadRelease.h"

namespace zen {

namespace {

// Pixels past this size are freed off the calling thread: a map band of 3.5 MB took a millisecond to free.
constexpr std::size_t kReleasedOffThreadBytes = 256 * 1024;

struct Registry {
    std::unordered_map<TextureId, const Texture*> live;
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
    if (image_.pixels.size() >= kReleasedOffThreadBytes) {
        OffThreadRelease::release(std::move(image_.pixels));
    }
}

const Texture* Texture::find(TextureId id)
{
    const auto found = registry().live.find(id);
    return found == registry().live.end() ? nullptr : found->second;
}

std::uint64_t Texture::destructionCount()
{
    return registry().destroyed;
}

} // namespace zen
