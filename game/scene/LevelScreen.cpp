#include "game/scene/LevelScreen.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/BubbleGrid.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotQueue.h"
#include "game/scene/TextureHelper.h"

namespace {

// The grid view measures its width on this panel: 11.5 pinatas.
constexpr const char* kGridWidthPanel = "panelDialogLarge.pvr.ccz";
constexpr float kGridWidthInBubbles = 11.5f;
constexpr float kLevelAspect = 1.5f;
constexpr const char* kSidePicture = "iPadSideLeft.pvr.ccz";
constexpr const char* kPauseButtonFrame = "buttonPause.png";

// The background overfills the screen so that panning the level can move it.
constexpr float kBackgroundOverscale = 1.15f;
// The cannon layer is 1.3 shot-boost buttons tall, each H × 0.14.
constexpr float kCannonLayerHeightInScreens = 1.3f * 0.14f;
constexpr float kPlatformDrop = 0.6f;
// The grid view stands two pinatas above the cannon layer.
constexpr float kGridLiftInBubbles = 2;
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
    const int held = std::clamp(levelNumber, 1, Level::kLastLevel);
    if (held != levelNumber) {
        zen::log::warning("LevelScreen: there is no level %d; showing level %d", levelNumber, held);
    }
    levelData_.levelNumber = held;
    addBackground();
    addLevelLayer();
    addSidePictures();
    addPlatform();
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
    const float scale =
        picture.width > 0 && picture.height > 0
            ? kBackgroundOverscale * std::max(visible.width / picture.width, visible.height / picture.height)
            : 1.0f;
    background_->setScale(scale);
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
    float gridWidth = visible.width;
    if (zen::Ref<zen::Sprite> panel = zen::Sprite::create(kGridWidthPanel);
        panel && panel->getContentSize().width > 0) {
        gridWidth = panel->getContentSize().width;
    } else {
        zen::log::warning("LevelScreen: no %s to measure the grid on; the grid is the screen's width", kGridWidthPanel);
    }
    bubbleSize_ = gridWidth / kGridWidthInBubbles;
    cannonLayerHeight_ = visible.height * kCannonLayerHeightInScreens;

    levelLayer_ = zen::Node::create();
    const zen::Size content(gridWidth, gridWidth * kLevelAspect);
    levelLayer_->setContentSize(content);
    levelLayer_->setAnchorPoint({0, 0});
    // Fit whichever way the screen is shorter than the level's shape.
    const float scale =
        visible.height / visible.width < kLevelAspect ? visible.height / content.height : visible.width / content.width;
    levelLayer_->setScale(scale);
    levelLayer_->setPosition((visible.width - content.width * scale) / 2,
                             (visible.height - content.height * scale) / 2);
    addChild(levelLayer_, kLevelLayerZ);
}

void LevelScreen::addSidePictures()
{
    const zen::Size visible = visibleSize();
    const float levelWidth = levelLayer_->getContentSize().width * levelLayer_->getScale();
    const float sideWidth = (visible.width - levelWidth) / 2;
    if (sideWidth <= 0) {
        return;
    }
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

void LevelScreen::addPlatform()
{
    platform_ = zen::Sprite::create(TextureHelper::cannonPlatformFileNameFor(levelData_.levelNumber));
    if (!platform_ || platform_->getContentSize().width <= 0) {
        platform_ = nullptr;
        return;
    }
    platform_->setScale(visibleSize().width / platform_->getContentSize().width);
    const zen::Vec2 pivot(levelLayer_->getContentSize().width / 2, cannonLayerHeight_);
    platform_->setPosition(pivot - zen::Vec2(0, platform_->getBoundingBox().size.height * kPlatformDrop));
    levelLayer_->addChild(platform_, kCannonZ);
}

void LevelScreen::startLevel()
{
    levelData_.loadLevel(levelData_.levelNumber);
    BubbleGrid::resetGrid(levelData_);
    BubbleGrid::KindSet available;
    BubbleGrid::KindSet availableLarge;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(availableLarge);
    ShotQueue::reset(available, availableLarge, levelData_.initialShotCount);
    PointsTracker::reset();
}

zen::Vec2 LevelScreen::gridViewPosition() const
{
    return {0, kGridLiftInBubbles * bubbleSize_ + cannonLayerHeight_};
}

void LevelScreen::setGridView(zen::Ref<zen::Node> gridView)
{
    if (gridView_) {
        gridView_->removeFromParent();
    }
    gridView_ = std::move(gridView);
    if (gridView_) {
        gridView_->setPosition(gridViewPosition());
        levelLayer_->addChild(gridView_, kGridViewZ);
    }
}

void LevelScreen::setStarMeter(zen::Ref<zen::Node> starMeter)
{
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
    starMeter_->setPosition(kStarMeterLeft * meter.width,
                            visibleSize().height - pauseHeight - kStarMeterDrop * meter.height);
    addChild(starMeter_, kStarMeterZ);
}
