#include "game/play/ContainerLayer.h"

#include <algorithm>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "game/base/TextureHelper.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/ProgressTransaction.h"
#include "game/model/PointsTracker.h"
#include "game/model/ShotLanding.h"
#include "game/play/AnimationHelper.h"
#include "game/play/BoostTutorial.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/PlayArt.h"
#include "game/play/ScreenArea.h"
#include "game/play/ShotFlightActions.h"
#include "game/play/Tutorial.h"
#include "game/play/TutorialArrows.h"
#include "game/play/TutorialVoice.h"
#include "game/play/Tutorials.h"

namespace {

constexpr float kDesignWidth = 320;
const std::vector<BubbleGrid::BubbleType> kShotBoosts = {BubbleGrid::Rainbow, BubbleGrid::Conie, BubbleGrid::KarlBoom};
// How far right of the reserve's centre the swap panel reaches, in its half widths.
constexpr float kSwapPanelReach = 0.12f;

} // namespace

const zen::Vec2 ContainerLayer::kNoTouch{-1, -1};

zen::Size ContainerLayer::visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

zen::Ref<ContainerLayer> ContainerLayer::create()
{
    return zen::makeRef<ContainerLayer>();
}

ContainerLayer::ContainerLayer()
{
    const zen::Size screen = visibleSize();

    listener = zen::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) { return touchBegan(touch); };
    listener->onTouchMoved = [this](const zen::Touch& touch, zen::TouchEvent&) { touchMoved(touch); };
    listener->onTouchEnded = [this](const zen::Touch& touch, zen::TouchEvent& event) {
        if (event.getPhase() == zen::TouchPhase::Cancelled) {
            touchCancelled(touch);
        } else {
            touchEnded(touch);
        }
    };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener, this);

    bubblesNode = BubblesNode::create(this);
    addChild(bubblesNode, GridZ);
    const float g = bubblesNode->getContentSize().width;
    setContentSize({g, g * 1.5f});
    if (screen.height / screen.width < 1.5f) {
        setScale(screen.height / getContentSize().height);
    } else {
        setScale(screen.width / getContentSize().width);
    }

    boostLayer = BoostLayer::create();
    boostLayer->setDelegate(this);
    boostLayer->addBoosts(kShotBoosts);
    addChild(boostLayer, BoostLayerZ);

    shotLayer = ShotLayer::create();
    shotLayer->setDelegate(this);
    shotLayer->setContentSize({getContentSize().width * 0.5f, boostLayer->getContentSize().height * 1.3f});
    shotLayer->setTapSwapArea();
    addChild(shotLayer, CannonZ);

    aimLayer = AimLayer::create();
    aimLayer->setBubbleSize(bubblesNode->getBubbleSize());
    aimLayer->setup();
    aimLayer->setDelegate(this);
    addChild(aimLayer, AimZ);

    miscBoostsHUD = MiscBoostsHUD::create();
    miscBoostsHUD->setDelegate(this);
    addChild(miscBoostsHUD, MiscBoostsZ);

    movingDivize = Divize::create();
    movingDivize->setVisible(false);
    addChild(movingDivize, MovingZ);

    falls = std::make_unique<DivizeFalls>(this, bubblesNode.get(),
                                          [this](BubbleType type, zen::Vec2 point) { addCandyFromDrop(type, point); });

    shotLayer->setUpDisplay();
    updateDisplay();
    schedule([this](float dt) { idleCheck(dt); }, "idleHint", kIdleCheckSeconds);
    scheduleUpdate();
}

ContainerLayer::~ContainerLayer() = default;

void ContainerLayer::updateDisplay()
{
    shotLayer->setPosition(0, 0);
    shotLayer->updateDisplay();
    const float s = bubblesNode->getBubbleSize();
    bubblesNode->setPosition(0, 2 * s + shotLayer->getBoundingBox().size.height);
    miscBoostsHUD->setPosition(0, visibleSize().width * 44 / kDesignWidth);
    aimLayer->setPosition(0, 0);
}

void ContainerLayer::update(float dt)
{
    playTime += dt;
}

ShotGeometry ContainerLayer::shotGeometry() const
{
    ShotGeometry geometry;
    const zen::Size screen = visibleSize();
    geometry.visibleWidth = screen.width;
    geometry.visibleHeight = screen.height;
    geometry.bubbleSize = bubblesNode->getBubbleSize();
    geometry.controllerWidth = getContentSize().width;
    geometry.cannonPosition = shotLayer->getPosition();
    geometry.cannonSize = shotLayer->getContentSize();
    geometry.gridY = bubblesNode->getPositionY();
    geometry.controllerPosition = getPosition();
    geometry.controllerScale = getScaleX();
    return geometry;
}

void ContainerLayer::setLevelActive(bool active)
{
    levelActive = active;
    boostLayer->setLevelActive(active);
    miscBoostsHUD->setLevelActive(active);
    if (!active) {
        touchPoint = kNoTouch;
        path.clear();
        aimLayer->hideAimLines();
        shotLayer->toggleAimDivize(false);
    }
}

void ContainerLayer::setShotInFlight(bool flying)
{
    shotInFlight = flying;
    boostLayer->setShotInFlight(flying);
    miscBoostsHUD->setShotInFlight(flying);
}

// --- Level reset ---------------------------------------------------------------------------------------------

void ContainerLayer::stopLevelLeftovers()
{
    ++levelGeneration;
    movingDivize->stopAllActions();
    movingDivize->setVisible(false);
    stopMoveLeftovers();
}

void ContainerLayer::stopMoveLeftovers()
{
    // Falls, trails and goal bursts run at the fall layer, candied falls at 0, labels and their waits at the
    // label layer: a goal still falling would release its candies into the new level.
    std::vector<zen::Ref<zen::Node>> leftovers;
    for (const zen::Ref<zen::Node>& child : getChildren()) {
        const int z = child->getLocalZOrder();
        const bool label = z == LabelZ && child.get() != shotLayer->getCountLabel();
        if (z == FallZ || label || z == RainbowPieceZ ||
            (z == DivizeFalls::kCandiedZOrder && child.get() != bubblesNode.get())) {
            leftovers.push_back(child);
        }
    }
    for (const zen::Ref<zen::Node>& node : leftovers) {
        node->removeFromParent();
    }
}

void ContainerLayer::resetContainer(const Level::LevelData& data, int levelFailCount)
{
    removeChildByTag(kAimBoostTutorialTag);
    removeChildByTag(kAimBoostArrowsTag);
    removeChildByTag(kRainbowTutorialTag);
    removeChildByTag(kRainbowArrowsTag);
    stopAndRemoveAllBubblePulsing();
    stopLevelLeftovers();

    firstShotPending = true;
    levelStarted = false;
    path.clear();
    failCount = levelFailCount;
    idleTime = 0;
    levelNumber = data.levelNumber;
    touchPoint = kNoTouch;
    won = false;
    outOfShots = false;
    moveToUndo = false;
    moveStart = {};
    flyingType = BubbleGrid::AnyOccupied;
    setLevelActive(true);
    usingAimLinesBoost = false;
    setShotInFlight(false);
    aimLayer->hideAimLines();
    willStick = false;

    bubblesNode->reset(data);
    shotLayer->updateCannonPlatform(TextureHelper::cannonPlatformFileNameFor(levelNumber));
    removeCandies();
    miscBoostsHUD->reset(Economy::availableBoosts(levelNumber));
    miscBoostsHUD->toggleUndoMoveButton(false);
    for (BubbleType type : kShotBoosts) {
        if (delegate && delegate->boostAvailable(type)) {
            boostLayer->showBoostButton(type);
        } else {
            boostLayer->hideBoostButton(type);
        }
    }
    boostLayer->updateDisplay();
    boostLayer->setPosition(getContentSize().width - boostLayer->getContentSize().width, 0);

    BubbleGrid::KindSet types;
    BubbleGrid::KindSet largeTypes;
    BubbleGrid::getAvailableBubbleTypes(types);
    BubbleGrid::getAvailableLargeBubbleTypes(largeTypes);
    boostLayer->setVisible(true);
    shotLayer->setVisible(true);
    shotLayer->reset(types, largeTypes, data.initialShotCount);
    shotLayer->updateDisplay();
    shotLayer->toggleAimDivize(false);
}

bool ContainerLayer::shotBoostType(BubbleType type) const
{
    return std::find(kShotBoosts.begin(), kShotBoosts.end(), type) != kShotBoosts.end();
}

int ContainerLayer::getRemainingShotCount() const
{
    return ShotLayer::getShotCount();
}

float ContainerLayer::panHeight() const
{
    return getPositionY() + (bubblesNode->getPositionY() + bubblesNode->getContentSize().height) * getScaleX();
}

void ContainerLayer::togglePanButtonVisibility()
{
    if (delegate) {
        delegate->setPanButtonVisibility();
    }
}

// --- Tutorials -----------------------------------------------------------------------------------------------

void ContainerLayer::showBoostTutorial(int tag, int arrowsTag, const std::string& text, zen::Vec2 arrowsAt)
{
    zen::Ref<BoostTutorial> tutorial = BoostTutorial::create();
    tutorial->setDelegate(this);
    tutorial->setTag(tag);
    tutorial->setLabel(text);
    tutorial->setFontSize(0.08f * tutorial->getContentSize().width);
    tutorial->setPosition(getContentSize().width * 0.5f, visibleSize().height * 0.76f);
    addChild(tutorial, TutorialZ);
    tutorial->show();
    zen::Ref<TutorialArrows> arrows = TutorialArrows::create();
    arrows->setTag(arrowsTag);
    arrows->setPosition(arrowsAt);
    addChild(arrows, MiscBoostsZ);
}

void ContainerLayer::showTutorial(int level, bool aimTutorialSwitch, bool rainbowTutorialSwitch)
{
    if (aimTutorialSwitch && level == 8 && BoostInventory::getCount(BubbleGrid::AimLine) > 0 && !usingAimLinesBoost) {
        showBoostTutorial(kAimBoostTutorialTag, kAimBoostArrowsTag, "Tap to use\nAim Line Boost",
                          miscBoostsHUD->getPosition() + miscBoostsHUD->getPositionFor(BubbleGrid::AimLine));
        return;
    }
    if (rainbowTutorialSwitch && BoostInventory::getCount(BubbleGrid::Rainbow) <= 0 &&
        PersistHelper::getData(kRainbowTutorialKey).empty() &&
        level >= Economy::minLevelForBoost(BubbleGrid::Rainbow)) {
        PersistHelper::persistData(kRainbowTutorialKey, kRainbowTutorialShown);
        showBoostTutorial(kRainbowTutorialTag, kRainbowArrowsTag, "Purchase Boosts\nif needed",
                          getBoostPosition(BubbleGrid::Rainbow));
        return;
    }
    if (Tutorials::haveTutorial(level)) {
        zen::Ref<Tutorial> tutorial = Tutorials::getTutorial(level);
        if (!tutorial) {
            return;
        }
        removeChildByTag(kLevelTutorialTag);
        tutorial->setDelegate(this);
        tutorial->setTag(kLevelTutorialTag);
        tutorial->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.625f);
        addChild(tutorial, TutorialZ);
        tutorial->show();
    } else {
        Tutorials::reset();
    }
}

void ContainerLayer::stopTutorials()
{
    removeChildByTag(kLevelTutorialTag);
    Tutorials::reset();
}

void ContainerLayer::showNextTutorialInSequence()
{
    showTutorial(levelNumber, false, false);
}

void ContainerLayer::tutorialWasHidden()
{
    removeChildByTag(kAimBoostArrowsTag);
    removeChildByTag(kRainbowArrowsTag);
}

void ContainerLayer::toggleTutorialAudio(bool on)
{
    TutorialVoice::toggle(on);
}

void ContainerLayer::showAimTutorialPanel()
{
    if (getChildByTag(kAimPanelTag)) {
        return;
    }
    zen::Ref<zen::Sprite> panel = zen::Sprite::create(kAimPanelFile);
    if (!panel) {
        return;
    }
    panel->setPosition(getContentSize().width * 0.5f, visibleSize().height * 0.385f);
    addChild(panel, TutorialZ, kAimPanelTag);
    panel->runAction(
        zen::Sequence::create({zen::DelayTime::create(6), zen::FadeOut::create(0.5f), zen::RemoveSelf::create()}));
}

void ContainerLayer::showSwapTutorialPanel()
{
    if (getChildByTag(kSwapPanelTag)) {
        return;
    }
    zen::Ref<zen::Sprite> panel = zen::Sprite::create(kSwapPanelFile);
    if (!panel) {
        return;
    }
    // Above the reserve it teaches about and the misc-boost buttons beside it (Undo's place included, shown or
    // not), reaching no further right than the reserve so the cannon stays in sight, and whole on the screen:
    // the reserve stands closer to the phone's edge than the panel is wide.
    const zen::Vec2 reservePlace = shotLayer->getPosition() + shotLayer->getReserveSpritePosition();
    const zen::Size half = panel->getContentSize() * 0.5f;
    const float reserveTop = reservePlace.y + shotLayer->getReserve()->getContentSize().height * 0.5f;
    float bottom = reserveTop;
    if (const zen::Node* undo = miscBoostsHUD->buttonFor(BubbleGrid::UndoLastMove)) {
        bottom = std::max(bottom, miscBoostsHUD->getPositionY() + undo->getBoundingBox().maxY());
    }
    const zen::Vec2 beside(reservePlace.x + half.width * (kSwapPanelReach - 1), bottom + half.height);
    const zen::Rect screen = ScreenArea::inNode(*this);
    panel->setPosition(ScreenArea::keepBetween(beside.x, screen.minX() + half.width, screen.maxX() - half.width),
                       ScreenArea::keepBetween(beside.y, screen.minY() + half.height, screen.maxY() - half.height));
    addChild(panel, TutorialZ, kSwapPanelTag);
    panel->runAction(
        zen::Sequence::create({zen::DelayTime::create(4), zen::FadeOut::create(1), zen::RemoveSelf::create()}));
}
