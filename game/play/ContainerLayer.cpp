/*
 * Holds a level's playing field: the bubble grid, cannon, aim lines and boost buttons are child
 * nodes, and most of them report back to this layer as their delegate. The constructor builds them
 * once; resetContainer reuses the same nodes for a level, first clearing what the previous one
 * left and then loading the new data. The level-active and shot-in-flight flags are copied into
 * the boost layers, so they have to change through the setters here. The field takes its size from
 * the grid and is scaled as a whole to fit the screen.
 */
#include "game/play/ContainerLayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/scene/Director.h"
#include "game/base/TextureHelper.h"
#include "game/meta/Economy.h"

namespace {

constexpr float kDesignWidth = 320;
// One list decides which buttons are built, which are shown or hidden on a reset, and what
// shotBoostType accepts.
const std::vector<BubbleGrid::BubbleType> kShotBoosts = {BubbleGrid::Rainbow, BubbleGrid::Conie, BubbleGrid::KarlBoom};

} // namespace

// Stands for "no touch point"; set whenever the level is reset or made inactive.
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
    // The listener reports a cancelled touch through this same callback, so the phase has to be
    // checked before the touch is treated as finished.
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
    // The field is always 2:3, and the smaller of the two possible scales is used so that all of
    // it fits. With a grid 320 wide the field is 320 by 480: a screen of 400 by 480 (ratio 1.2) is
    // fitted by height at scale 1, one of 375 by 812 by width at about 1.17.
    setContentSize({g, g * 1.5f});
    if (screen.height / screen.width < 1.5f) {
        setScale(screen.height / getContentSize().height);
    } else {
        setScale(screen.width / getContentSize().width);
    }

    // Built before the shot layer, whose height is taken from this layer's height.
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

    // Works on this layer and the grid through plain pointers, so both have to exist first.
    // Candies it releases come back through the callback to addCandyFromDrop.
    falls = std::make_unique<DivizeFalls>(this, bubblesNode.get(),
                                          [this](BubbleType type, zen::Vec2 point) { addCandyFromDrop(type, point); });

    shotLayer->setUpDisplay();
    updateDisplay();
    schedule([this](float dt) { idleCheck(dt); }, "idleHint", kIdleCheckSeconds);
    scheduleUpdate();
}

ContainerLayer::~ContainerLayer() = default;

// The shot layer is refreshed first because the grid stands on top of it, two bubbles higher: with
// bubbles of 32 and a shot layer 100 high, the grid starts at 164.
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
    // Keeps adding up across levels as far as resetContainer is concerned, which leaves playTime
    // alone.
    playTime += dt;
}

// Returns a snapshot, so it has to be taken again after a layout change. The visible size is in
// screen points, while the cannon and grid values are in this layer's units; the controller's
// position and scale link the two. One scale is enough because the constructor scales both axes
// alike.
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
    // Switching off also drops a touch in progress, so no aim line or path outlives the level.
    // Switching on clears nothing, which is why resetContainer does that itself.
    if (!active) {
        touchPoint = kNoTouch;
        path.clear();
        aimLayer->hideAimLines();
        shotLayer->toggleAimDivize(false);
        // They teach touches the level no longer takes, and would stand over its end bonus.
        removeChildByTag(kAimPanelTag);
        removeChildByTag(kSwapPanelTag);
    }
}

// Keeps the three copies of the flag in step; setting the member alone would leave the boost
// buttons with the old value.
void ContainerLayer::setShotInFlight(bool flying)
{
    shotInFlight = flying;
    boostLayer->setShotInFlight(flying);
    miscBoostsHUD->setShotInFlight(flying);
}

void ContainerLayer::stopLevelLeftovers()
{
    // Gives each level run its own number, so that work begun under an earlier one can be told
    // apart.
    ++levelGeneration;
    // This node is reused rather than removed, so it is only stopped and hidden.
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
        // The z order alone does not tell leftovers from lasting nodes: the shot layer's count
        // label and the grid are spared by identity.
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

// Order matters: leftovers of the old level are stopped before the grid is refilled, so that
// nothing from it acts on the new one. The cannon is reset last, with the bubble types collected
// after the grid has its new data.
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
    // Passes the flag on to both boost layers, even if the previous level ended with them switched
    // off.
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
        // Without a delegate nothing can vouch for a boost, so all of its buttons are hidden.
        if (delegate && delegate->boostAvailable(type)) {
            boostLayer->showBoostButton(type);
        } else {
            boostLayer->hideBoostButton(type);
        }
    }
    // The layer is brought up to date before its width is used to set it flush with the field's
    // right edge.
    boostLayer->updateDisplay();
    boostLayer->setPosition(getContentSize().width - boostLayer->getContentSize().width, 0);

    // Filled by the two calls below and handed to the shot layer along with the level's number of
    // shots.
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
    // The count is static in ShotLayer, not held per instance, so every container reads the same
    // number.
    return ShotLayer::getShotCount();
}

// Height of the grid's top edge in the parent's coordinates, so the scale applies to the inner
// offsets but not to this layer's own position. With position 10, grid at 164, grid height 400 and
// scale 1.5, it is 10 + 564 * 1.5 = 856.
float ContainerLayer::panHeight() const
{
    return getPositionY() + (bubblesNode->getPositionY() + bubblesNode->getContentSize().height) * getScaleX();
}

// Decides nothing itself: the delegate works out whether the button shows, and without one the
// call has no effect.
void ContainerLayer::togglePanButtonVisibility()
{
    if (delegate) {
        delegate->setPanButtonVisibility();
    }
}
