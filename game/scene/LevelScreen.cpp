/*
 * Builds a level that can be played straight from the constructor and answers the level
 * controller's callbacks. The build order matters: the level number picks the background, the
 * controller layer must exist before the side pictures can fill the width it leaves, and
 * startLevel() comes last because it resets that layer. A restart runs startLevel() again on the
 * same nodes. A picture that cannot be made is left out and the level starts without it.
 */
#include "game/scene/LevelScreen.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/TextureHelper.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"

namespace {

constexpr const char* kSidePicture = "iPadSideLeft.pvr.ccz";
constexpr const char* kPauseButtonFrame = "buttonPause.png";

// The background overfills the screen so that panning the level can move it.
constexpr float kBackgroundOverscale = 1.15f;
// Both are fractions of the star meter's own size and place its centre.
constexpr float kStarMeterLeft = 0.55f;
constexpr float kStarMeterDrop = 0.42f;

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

} // namespace

zen::Ref<zen::Scene> LevelScreen::createScene(int levelNumber)
{
    zen::Ref<zen::Scene> scene = zen::Scene::create();
    scene->addChild(create(levelNumber));
    return scene;
}

zen::Ref<LevelScreen> LevelScreen::create(int levelNumber)
{
    return zen::makeRef<LevelScreen>(levelNumber);
}

LevelScreen::LevelScreen(int levelNumber)
{
    // Level 0 or a negative number becomes level 1, so nothing below works with a number outside
    // the game.
    const int held = std::clamp(levelNumber, 1, Level::kLastLevel);
    if (held != levelNumber) {
        zen::log::warning("LevelScreen: there is no level %d; showing level %d", levelNumber, held);
    }
    levelData_.levelNumber = held;
    addBackground();
    addLevelLayer();
    addSidePictures();
    startLevel();
}

void LevelScreen::addBackground()
{
    const zen::Size visible = visibleSize();
    background_ = zen::Sprite::create(TextureHelper::backgroundFileNameFor(levelData_.levelNumber));
    if (!background_) {
        return;
    }
    const zen::Size picture = background_->getContentSize();
    // The larger ratio makes the picture cover the screen both ways. A 800 x 1000 picture on a 400
    // x 800 screen has ratios 0.5 and 0.8, so the scale is 1.15 * 0.8 = 0.92 and the picture
    // covers 736 x 920.
    const float scale =
        picture.width > 0 && picture.height > 0
            ? kBackgroundOverscale * std::max(visible.width / picture.width, visible.height / picture.height)
            : 1.0f;
    background_->setScale(scale);
    // Must follow setScale(), because the resting place is worked out from the scaled height.
    background_->setPosition(backgroundRestingPosition());
    addChild(background_, kBackgroundZ);
}

zen::Vec2 LevelScreen::backgroundRestingPosition() const
{
    if (!background_) {
        return {};
    }
    // Its bottom edge on the screen's: lifted by 0.75 % of its height, it left a strip of the clear colour under
    // the cannon platform on tall phones.
    return {visibleSize().width / 2, background_->getBoundingBox().size.height / 2};
}

void LevelScreen::addLevelLayer()
{
    const zen::Size visible = visibleSize();
    levelLayer_ = ContainerLayer::create();
    levelLayer_->setDelegate(this);
    levelLayer_->setAnchorPoint({0, 0});
    const zen::Size content = levelLayer_->getContentSize();
    const float scale = levelLayer_->getScale();
    // The anchor is the lower left corner, so half the space left over on each axis centres the
    // layer.
    levelLayer_->setPosition((visible.width - content.width * scale) / 2,
                             (visible.height - content.height * scale) / 2);
    addChild(levelLayer_, kLevelLayerZ);
}

float LevelScreen::getBubbleSize() const
{
    return levelLayer_->getBubblesNode()->getBubbleSize();
}

void LevelScreen::addSidePictures()
{
    const zen::Size visible = visibleSize();
    const float levelWidth = levelLayer_->getContentSize().width * levelLayer_->getScale();
    // A 1000 wide screen with an 800 wide level leaves 100 on each side. With nothing left over
    // there are no side pictures.
    const float sideWidth = (visible.width - levelWidth) / 2;
    if (sideWidth <= 0) {
        return;
    }
    // One picture serves both sides: the negative x scale mirrors it for the right edge.
    for (const float mirror : {1.0f, -1.0f}) {
        zen::Ref<zen::Sprite> side = zen::Sprite::create(kSidePicture);
        if (!side || side->getContentSize().width <= 0 || side->getContentSize().height <= 0) {
            return;
        }
        const zen::Size picture = side->getContentSize();
        side->setScale(mirror * sideWidth / picture.width, visible.height / picture.height);
        const float centreX = mirror > 0 ? sideWidth / 2 : visible.width - sideWidth / 2;
        side->setPosition(centreX, visible.height / 2);
        addChild(side, kSidePictureZ);
    }
}

void LevelScreen::startLevel()
{
    // The record is filled before resetContainer() reads it, and the score is cleared before the
    // level is marked as started.
    levelData_.loadLevel(levelData_.levelNumber);
    PointsTracker::reset();
    levelLayer_->resetContainer(levelData_, 0);
    levelLayer_->setLevelStarted(true);
    levelLayer_->showTutorial(levelData_.levelNumber, true, true);
}

void LevelScreen::restartLevel()
{
    // startLevel() shows the tutorial again, so the one from the earlier run has to go first.
    levelLayer_->stopTutorials();
    startLevel();
}

bool LevelScreen::boostAvailable(BubbleGrid::BubbleType type)
{
    return Economy::boostAvailableAtLevel(type, levelData_.levelNumber);
}

void LevelScreen::gameNowInWinningState()
{
    levelLayer_->setLevelActive(false);
}

void LevelScreen::levelPotentiallyFailed()
{
    // No continue is offered here: the level is lost.
    levelLayer_->setLevelActive(false);
}

void LevelScreen::showConfirmBoostPurchaseDialog(BubbleGrid::BubbleType type, bool)
{
    zen::log::info("LevelScreen: no store here to buy boost %d", static_cast<int>(type));
}

void LevelScreen::tapMiscBoostButton(BubbleGrid::BubbleType type)
{
    if (BoostInventory::getCount(type) <= 0) {
        zen::log::info("LevelScreen: no boost %d owned and no store here", static_cast<int>(type));
        return;
    }
    // Taken from the inventory only once the count is known to be above zero; the layer then gets
    // a list of this one boost.
    BoostInventory::userUsedBoost(type);
    levelLayer_->useBoosts({type}, true, true);
}

void LevelScreen::setStarMeter(zen::Ref<zen::Node> starMeter)
{
    // The old meter leaves the screen even when the new one is null, so passing null simply
    // removes it.
    if (starMeter_) {
        starMeter_->removeFromParent();
    }
    starMeter_ = std::move(starMeter);
    if (!starMeter_) {
        return;
    }
    const zen::SpriteFrame* pause = zen::SpriteFrameCache::shared().getSpriteFrameByName(kPauseButtonFrame);
    const float pauseHeight = pause ? pause->getOriginalSize().height : 0;
    const zen::Size meter = starMeter_->getBoundingBox().size;
    // On an 800 high screen with a 60 high pause button, a 200 x 100 meter is centred at x = 110
    // and y = 800 - 60 - 42 = 698. A missing pause frame counts as height 0.
    starMeter_->setPosition(kStarMeterLeft * meter.width,
                            visibleSize().height - pauseHeight - kStarMeterDrop * meter.height);
    addChild(starMeter_, kStarMeterZ);
}
