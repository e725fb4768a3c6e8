/*
 * Brings the demo up on the shared Director: the launch makes sure there is a view, sets the
 * design resolution and the jitter, picks the art for the window's width and runs the scene built
 * from it. The choice of art reads the view's frame size, so the view has to exist by then. The
 * two life cycle handlers pause and resume the director and the background music together.
 */
#include "DemoApplication.h"

#include <filesystem>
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
// An art folder holding this sheet is the game's resource tree.
constexpr const char* kGameSheet = "pinatas.plist";
} // namespace

DemoArt DemoApplication::chooseArt(Director& director) const
{
    const ArtFolder folder = artFolderForWidth(director.getView()->getFrameSize().width);
    const std::filesystem::path artPath = std::filesystem::path(resources_) / folder.name;
    // The sheet decides, not the folder: a width folder that lacks it gives the fixtures, and the
    // content scale factor is then left untouched.
    if (!std::filesystem::is_regular_file(artPath / kGameSheet)) {
        FileUtils::shared().setSearchPaths({resources_});
        return DemoArt::fixtures();
    }
    FileUtils::shared().setSearchPaths({artPath.string(), resources_});
    director.setContentScaleFactor(folder.contentScaleFactor);
    return DemoArt::game();
}

bool DemoApplication::applicationDidFinishLaunching()
{
    Director& director = Director::shared();
    if (!director.getView()) {
        director.setView(View::create("My Game"));
    }
    director.getView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FixedWidth);
    Random::installJitter(std::make_unique<SeededRandom>(kJitterSeed));
    // chooseArt runs before create, as its argument, so the search paths are set when the scene
    // loads its files.
    Ref<DemoScene> scene = DemoScene::create(chooseArt(director));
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
