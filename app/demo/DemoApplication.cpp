#include "DemoApplication.h"

#include <memory>

#include "DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace zen {

namespace {
constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 480;
constexpr std::uint64_t kJitterSeed = 2048; // the same particles every run, so screenshots compare
} // namespace

bool DemoApplication::applicationDidFinishLaunching()
{
    Director& director = Director::shared();
    if (!director.getView()) {
        director.setView(View::create("My Game"));
    }
    director.getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FixedWidth);
    FileUtils::shared().setSearchPaths({resources_});
    Random::installJitter(std::make_unique<SeededRandom>(kJitterSeed));
    Ref<DemoScene> scene = DemoScene::create();
    if (!scene) {
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void DemoApplication::applicationDidEnterBackground()
{
    Director::shared().pause();
    AudioEngine::shared().pauseBackgroundMusic();
}

void DemoApplication::applicationWillEnterForeground()
{
    Director::shared().resume();
    AudioEngine::shared().resumeBackgroundMusic();
}

} // namespace zen
