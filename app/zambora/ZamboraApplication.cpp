#include "app/zambora/ZamboraApplication.h"

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/host/HostBridge.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/scene/AppLifecycle.h"
#include "game/scene/ArtResources.h"
#include "game/scene/LevelScreen.h"

namespace {
constexpr double kFrameInterval = 1.0 / 60;
} // namespace

ZamboraApplication::ZamboraApplication(Setup setup) : setup_(std::move(setup)) {}

ZamboraApplication::~ZamboraApplication()
{
    if (HostBridge::installed() == host_.get()) {
        HostBridge::reset();
    }
}

bool ZamboraApplication::chooseArt()
{
    zen::Director& director = zen::Director::shared();
    const zen::Size frame = director.getView()->getFrameSize();
    const std::string directory = getAssetDirectory(frame.width);
    const std::filesystem::path art = std::filesystem::path(setup_.resources) / directory;
    if (!std::filesystem::is_directory(art)) {
        zen::log::error("zambora: no art folder %s in the resources %s", directory.c_str(), setup_.resources.c_str());
        return false;
    }
    zen::FileUtils::shared().setSearchPaths({art.string(), setup_.resources});
    const tagResource resource = getActualResource(directory, frame);
    director.setContentScaleFactor(contentScaleFactorFor(resource));
    director.getView()->setDesignResolutionSize(resource.designSize.width, resource.designSize.height,
                                                zen::ResolutionPolicy::FixedWidth);
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    return true;
}

bool ZamboraApplication::applicationDidFinishLaunching()
{
    zen::Director& director = zen::Director::shared();
    if (!director.getView()) {
        director.setView(zen::View::create("My Game"));
    }
    if (!chooseArt()) {
        return false;
    }
    if (!setup_.dataDir.empty()) {
        zen::FileUtils::shared().setWritablePath(setup_.dataDir);
        zen::KeyValueStore::resetShared(); // opens again in the data folder on first use
    }
    host_ = std::make_unique<DesktopHost>(zen::FileUtils::shared().writablePath());
    HostBridge::install(host_.get());

    HighScores::loadData();
    for (const std::string& sheet : startupSpriteSheets()) {
        zen::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
    }
    PersistHelper::initialize();
    Economy::initialize();
    director.runWithScene(LevelScreen::createScene(setup_.level));
    appIsActive();
    return true;
}

void ZamboraApplication::applicationDidEnterBackground()
{
    appIsInactive();
    zen::Director::shared().pause();
    zen::AudioEngine::shared().pauseBackgroundMusic();
}

void ZamboraApplication::applicationWillEnterForeground()
{
    appIsActive();
    zen::Director::shared().resume();
    zen::AudioEngine::shared().resumeBackgroundMusic();
}
