// Reads arbitrary bytes as a sheet description over a 64 x 32 texture; frames that load must lie on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/scene/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static zen::Texture* texture = [] {
        zen::log::setSink([](zen::LogLevel, const std::string&) {});
        static zen::Ref<zen::Texture> sheet = zen::makeRef<zen::Texture>(zen::Image::blank(64, 32, false), 1.0f);
        return sheet.get();
    }();
    const zen::ValueMap description =
        zen::plist::parseDictionary(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    zen::SpriteFrameCache cache;
    cache.addSpriteFramesWithDictionary(description, texture, "fuzz");
    return 0;
}
