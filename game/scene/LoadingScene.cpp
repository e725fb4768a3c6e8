/*
 * The constructor puts up the splash and schedules loadNext, which on each tick loads the sheet at
 * plistsIndex and moves the index on. The index is static while the schedule and the callback
 * belong to the layer, so a later layer goes on where an earlier one stopped.
 */
#include "game/scene/LoadingScene.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/scene/ArtResources.h"

int LoadingScene::plistsIndex = 0;

namespace {
constexpr const char* kLoadKey = "loadSheet";
} // namespace

zen::Ref<zen::Scene> LoadingScene::createScene(Done done)
{
    zen::Ref<zen::Scene> scene = zen::Scene::create();
    scene->addChild(zen::makeRef<LoadingScene>(std::move(done)));
    return scene;
}

LoadingScene::LoadingScene(Done done) : done_(std::move(done))
{
    zen::Director& director = zen::Director::shared();
    const zen::Size visible = director.getVisibleSize();
    setContentSize(visible);
    setPosition(director.getVisibleOrigin());
    // Without the picture, loading still runs, with no splash behind it.
    if (zen::Ref<zen::Sprite> splash = zen::Sprite::create(kSplashPicture)) {
        const zen::Size picture = splash->getContentSize();
        // It covers the whole screen, never shrunk: what does not fit overhangs the sides or the ends, so no flat
        // band shows on a screen of another shape.
        const float cover = picture.width > 0 && picture.height > 0
                                ? std::max(visible.width / picture.width, visible.height / picture.height)
                                : 1.0f;
        // A 500 x 800 picture on a 1000 x 2000 screen has ratios 2 and 2.5; 2.5 wins, so 125
        // overhangs each side.
        splash->setScale(std::max(1.0f, cover));
        splash->setPosition(visible.width / 2, visible.height / 2);
        addChild(splash);
    }
    schedule([this](float) { loadNext(); }, kLoadKey);
}

void LoadingScene::loadNext()
{
    const std::vector<std::string>& sheets = startupSpriteSheets();
    if (plistsIndex >= static_cast<int>(sheets.size())) {
        unschedule(kLoadKey);
        // The callback is moved to a local first, so it stays alive even if it brings down this
        // layer, and no member is touched after the call.
        if (Done done = std::move(done_)) {
            done_ = nullptr;
            done();
        }
        return;
    }
    zen::SpriteFrameCache::shared().addSpriteFramesWithFile(sheets[static_cast<std::size_t>(plistsIndex)]);
    ++plistsIndex;
}
