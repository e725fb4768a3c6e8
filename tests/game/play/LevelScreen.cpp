/*
 * Lays out one level picture in depth order: background at 0, controller at 1, side pictures at 2
 * and star meter at 5. The director's visible size drives the scales and places, so the screen
 * must be open before the call. The returned refs let the caller fill the grid afterwards.
 */
#include "LevelScreen.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "game/base/TextureHelper.h"

namespace playtest {

namespace {

constexpr float kBackgroundScale = 1.15f;
constexpr float kBackgroundHeight = 0.5075f;
constexpr float kMarginPoints = 6;

} // namespace

LevelScreen layOutLevel(zen::Scene* scene, int levelNumber)
{
    const zen::Size screen = zen::Director::shared().getVisibleSize();
    LevelScreen level;
    if (zen::Ref<zen::Sprite> background = zen::Sprite::create(TextureHelper::backgroundFileNameFor(levelNumber))) {
        const zen::Size size = background->getContentSize();
        // The larger ratio covers the screen both ways: a 320 x 480 picture on 768 x 1024 gives
        // 2.4 and 2.13, so 2.4 is taken, times 1.15.
        background->setScale(kBackgroundScale * std::max(screen.width / size.width, screen.height / size.height));
        background->setPosition(screen.width / 2, kBackgroundHeight * background->getBoundingBox().size.height);
        scene->addChild(background, 0);
    }
    level.controller = StageController::create();
    scene->addChild(level.controller, 1);
    const float levelWidth = level.controller->getBoundingBox().size.width;
    if (screen.width > levelWidth) {
        for (int side = 0; side < 2; ++side) {
            zen::Ref<zen::Sprite> picture = zen::Sprite::create("iPadSideLeft.pvr.ccz");
            if (!picture) {
                break;
            }
            const zen::Size size = picture->getContentSize();
            const float across = (screen.width - levelWidth) / 2 / size.width;
            // A negative scale across mirrors the one left picture for the right side; a level 640
            // wide on a 768 screen leaves 64 a side.
            picture->setScale(side == 0 ? across : -across, screen.height / size.height);
            const float halfWidth = picture->getBoundingBox().size.width / 2;
            picture->setPosition(side == 0 ? halfWidth : screen.width - halfWidth, screen.height / 2);
            scene->addChild(picture, 2);
        }
    }
    level.starMeter = StarMeter::create();
    const float margin = kMarginPoints * screen.width / 320;
    zen::Ref<zen::Sprite> pause = zen::Sprite::createWithSpriteFrameName("buttonPause.png");
    // The pause button is only measured, not added; without its frame the height counts as 0 and
    // the meter sits higher.
    const float pauseHeight = pause ? pause->getContentSize().height : 0;
    const zen::Size meter = level.starMeter->getContentSize();
    level.starMeter->setPosition(0.55f * meter.width, screen.height - pauseHeight - margin - 0.42f * meter.height);
    scene->addChild(level.starMeter, 5);
    level.starMeter->reset(levelNumber);
    return level;
}

} // namespace playtest
