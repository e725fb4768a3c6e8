// Builds a particle system from arbitrary property-list bytes and steps and draws it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        zen::log::setSink([](zen::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const zen::ValueMap description =
        zen::plist::parseDictionary(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    // A description that cannot be built gives a null reference, and stepping and drawing are
    // skipped. The reference lives only inside this statement, so the system is released before
    // the texture cache is emptied below.
    if (zen::Ref<zen::ParticleSystem> system = zen::ParticleSystem::createWithDictionary(description, "", "fuzz")) {
        zen::DrawList list;
        zen::DrawContext context{list, {}};
        // Each frame steps before it draws, and all five append to the same list.
        for (int frame = 0; frame < 5; ++frame) {
            system->update(1.0f / 60);
            system->visit(context, zen::AffineTransform::identity());
        }
    }
    // The cache is shared by the whole process, so textures left in it would pile up from input to
    // input.
    zen::TextureCache::shared().removeAllTextures();
    return 0;
}
