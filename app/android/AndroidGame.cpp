#include "app/android/AndroidGame.h"

#include <memory>

#include "app/android/AndroidScript.h"
#include "engine/platform/android/GlSurfaceRenderer.h"
#include "engine/platform/android/HostAudioEngine.h"
#include "engine/platform/android/SurfaceNatives.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/TextureCache.h"
#include "game/scene/GameApp.h"

namespace {

std::unique_ptr<zen::Application> launchGame(const std::string& hostClass, const zen::android::SurfaceFolders& folders)
{
    zen::AudioEngine::install(std::make_unique<zen::android::HostAudioEngine>(hostClass));
    return std::make_unique<GameApp>(GameApp::Setup{folders.resources, folders.writable, 0});
}

void dropCaches()
{
    zen::TextureCache::shared().removeUnusedTextures();
    zen::BitmapFontCache::clear();
}

} // namespace

void AndroidGame::bind(const std::string& hostClass)
{
    // Both live as long as the process and are never destroyed: the VM never unloads the library, and a game
    // torn down by exit's destructors would save into a store that may be gone already.
    static auto* surface = new zen::android::HostSurface(
        [hostClass](const zen::android::SurfaceFolders& folders) { return launchGame(hostClass, folders); },
        zen::android::makeSurfaceRenderer, dropCaches);
    static auto* script = new AndroidScript(*surface);
    zen::android::SurfaceNatives::bind(
        hostClass, *surface, [](const std::string& line) { return script->runLine(line); },
        [](std::int64_t seed, std::int64_t clockStart) {
            script->makeRepeatable(static_cast<std::uint64_t>(seed), clockStart);
        });
}
