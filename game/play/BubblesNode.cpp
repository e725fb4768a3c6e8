/*
 * Keeps a node on screen for each pinata of the grid and moves it a fraction of the way towards
 * its place per frame. The constructor measures the bubble size, builds the layers and makes this
 * node the grid's delegate; reset() then fills the map of sprites, and the scheduled scroll() does
 * the moving. Targets come from GridGeometry and the current row count, so when that count changes
 * the targets shift at once and the nodes catch up. Code that changes sprites or departing must
 * set easingStale, because scroll() walks a flat copy that holds raw node pointers.
 */
#include "game/play/BubblesNode.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/play/Divize.h"
#include "game/play/PlayArt.h"

namespace {

constexpr float kDesignWidth = 320;
// Scrolling: the smallest step, the smallest easing factor and the factor's growth with the distance.
constexpr float kMinimumStep = 0.1f;
constexpr float kMinimumFactor = 0.05f;
// On a screen of 320 by 480 the factor grows by 0.5 / 480 per point: 240 points away gives 0.25, a
// step of 60, while 48 points or less fall to the minimum of 0.05.
constexpr float kFactorGrowth = 0.5f;
// Every pinata but the special ones swells a little as it appears.
constexpr float kAppearScale = 1.3f;
constexpr float kAppearGrowSeconds = 0.2f;
constexpr float kAppearShrinkSeconds = 0.3f;
// Pinata nodes this many bubbles outside the screen are not visited when drawing.
constexpr float kCullMarginInBubbles = 1.5f;

// Relies on the order of the enum: the kinds from RedTrapped to GreyFish appear without the swell,
// with WhiteTrapped as the exception inside that range.
bool swellsWhenAdded(BubbleGrid::BubbleType kind)
{
    return kind < BubbleGrid::RedTrapped || kind > BubbleGrid::GreyFish || kind == BubbleGrid::WhiteTrapped;
}

// Does not return null: when the description does not load, an empty system takes its place, so
// bursts can still be added to it without a check.
zen::Ref<zen::ParticleSystem> containerSystem(const char* file)
{
    zen::Ref<zen::ParticleSystem> system = zen::ParticleSystem::create(file);
    if (!system) {
        system = zen::makeRef<zen::ParticleSystem>();
    }
    // The container holds bursts; it emits nothing of its own.
    system->stopSystem();
    return system;
}

} // namespace

zen::Ref<BubblesNode> BubblesNode::create(IBubblesNode* delegate)
{
    return zen::makeRef<BubblesNode>(delegate);
}

BubblesNode::BubblesNode(IBubblesNode* delegate) : delegate(delegate)
{
    const zen::Size screen = zen::Director::shared().getVisibleSize();
    screenWidth = screen.width;
    screenHeight = screen.height;
    const float unit = screenWidth / kDesignWidth;
    minimumStep = kMinimumStep * unit;
    minimumFactor = kMinimumFactor * unit;
    factorPerPoint = screenHeight > 0 ? kFactorGrowth * unit / screenHeight : 0;

    popParticles = containerSystem(PlayArt::kPopParticles);
    swapParticles = containerSystem(PlayArt::kSwapParticles);
    addChild(popParticles, kParticleZ);
    addChild(swapParticles, kParticleZ);
    sky = zen::Sprite::create(PlayArt::kSky);
    // getSkyPosition() and scroll() use the sky unchecked, so a missing picture is replaced by an
    // empty sprite.
    if (!sky) {
        sky = zen::Sprite::create();
    }
    addChild(sky, kSkyZ);

    const zen::Ref<zen::Sprite> panel = zen::Sprite::create(PlayArt::kPanelDialogLarge);
    const float panelWidth = panel ? panel->getContentSize().width : 0;
    if (panelWidth > 0) {
        // A panel 368 points wide gives bubbles of 32. The fallback below holds the width to at
        // least 1, so the size stays above zero.
        bubbleSize = panelWidth / kColumnsAcross;
    } else {
        bubbleSize = std::max(screenWidth, 1.0f) / kColumnsAcross;
        zen::log::warning("BubblesNode: no %s to measure; the bubble size follows the screen",
                          PlayArt::kPanelDialogLarge);
    }
    geometry = GridGeometry(bubbleSize);
    setContentSize(zen::Size(kColumnsAcross * bubbleSize, geometry.contentHeight(BubbleGrid::currentRowCount())));
    if (sky->getContentSize().width > 0) {
        sky->setScale(getContentSize().width / sky->getContentSize().width);
    }

    pinatas = zen::Node::create();
    pinatas->setChildCullMargin(kCullMarginInBubbles * bubbleSize);
    addChild(pinatas, kPinataZ);

    preloadArt();
    // The grid's state is static and can hold an earlier level, so it is emptied before this node
    // starts to receive its calls.
    BubbleGrid::clear();
    BubbleGrid::setDelegate(this);
    schedule([this](float) { scroll(); }, "scroll");
}

void BubblesNode::preloadArt()
{
    // Read while the level is set up, so that the first burst, trail or hint shows without a hitch.
    for (const char* file : {PlayArt::kCandiedPopParticles, PlayArt::kGoalPopParticles, PlayArt::kPaperTrail}) {
        zen::ParticleSystem::create(file);
    }
    for (const char* picture : {PlayArt::kShadow, PlayArt::kLargeBubblePulse}) {
        zen::TextureCache::shared().addImage(picture);
    }
}

BubblesNode::~BubblesNode()
{
    BubbleGrid::setDelegate(nullptr);
    // Actions of the pinatas call back into this node: none may outlive it.
    for (const zen::Ref<zen::Node>& child : getChildren()) {
        child->cleanup();
    }
}

float BubblesNode::fullBubbleRadius()
{
    return bubbleSize / 2;
}

zen::Vec2 BubblesNode::positionForGridIndices(Cell cell)
{
    return geometry.nodePosition(cell, BubbleGrid::currentRowCount());
}

BubbleGrid::Cell BubblesNode::gridIndicesForPosition(zen::Vec2 point) const
{
    return geometry.cellForNodePosition(zen::Vec2(point.x, point.y - getPositionY()), BubbleGrid::currentRowCount());
}

bool BubblesNode::movingBubbleShouldStick(BubbleType kind, zen::Vec2 position, Cell& landing, BubbleType& adopted)
{
    return BubbleGrid::movingBubbleDidStick(kind, gridIndicesForPosition(position), position - getPosition(), landing,
                                            adopted);
}

zen::Vec2 BubblesNode::getSkyPosition() const
{
    const float topCentre = geometry.nodePosition({0, 0}, BubbleGrid::currentRowCount()).y;
    // Half the shown sky plus half a bubble above the centre of row 0: with bubbles of 32 and a
    // sky shown 200 high that is 116, which puts its lower edge 16 above that centre, at the top
    // of the row.
    return {getContentSize().width / 2, topCentre + sky->getBoundingBox().size.height / 2 + bubbleSize / 2};
}

zen::Node* BubblesNode::spriteAt(Cell cell) const
{
    const auto found = sprites.find(cell);
    return found == sprites.end() ? nullptr : found->second.get();
}

// One node speaks for all, since the pinatas ease by the same rule. If it belongs at 400 and
// stands at 460 the lag is 60, and a bubble added now starts 60 above its place too, in line with
// its neighbours. Without pinatas the lag is 0.
float BubblesNode::displayLag() const
{
    if (sprites.empty()) {
        return 0;
    }
    const auto& [cell, node] = *sprites.begin();
    return node->getPositionY() - geometry.nodePosition(cell, BubbleGrid::currentRowCount()).y;
}

zen::Vec2 BubblesNode::shownCentre(Cell cell) const
{
    return geometry.nodePosition(cell, BubbleGrid::currentRowCount()) + zen::Vec2(0, displayLag());
}

zen::Vec2 BubblesNode::displayedPosition(Cell cell) const
{
    const zen::Node* node = spriteAt(cell);
    return node ? node->getPosition() : shownCentre(cell);
}

void BubblesNode::reset(const Level::LevelData& level)
{
    BubbleGrid::resetGrid(level);
    scrollFrozen = false;
    stopMoveAnimations();
    pinatas->removeAllChildren();
    // Emptied before the redraw: the first bubble added then finds no lag and lands at its rest
    // position, and the others measure their lag from it. The bursting goals in departing were
    // children of the layer just cleared.
    sprites.clear();
    departing.clear();
    easingStale = true;
    updateDisplay(true);
}

// The three tagged actions run on this node itself, so removing the animation children would not
// end them. Goals in departing are children of the pinata layer and stay; reset() and
// cancelMoveAnimations() remove them.
void BubblesNode::stopMoveAnimations()
{
    stopActionByTag(kDropSoundTag);
    stopActionByTag(kDelayedPointsTag);
    stopActionByTag(kPopBurstTag);
    const std::vector<zen::Ref<zen::Node>> children = getChildren();
    for (const zen::Ref<zen::Node>& child : children) {
        if (isAnimationChild(child.get())) {
            child->removeFromParent();
        }
    }
    popParticles->removeAllChildren();
    swapParticles->removeAllChildren();
}

void BubblesNode::cancelMoveAnimations()
{
    stopMoveAnimations();
    for (const Departing& goal : departing) {
        // The burst sequence runs on the goal itself and looks it up in departing, so a goal taken
        // out here cannot report candies.
        goal.node->removeFromParent();
    }
    departing.clear();
    easingStale = true;
}

// A new permanent child has to be listed here, or scroll() would shift it with the pops and
// stopMoveAnimations() would remove it.
bool BubblesNode::isAnimationChild(const zen::Node* child) const
{
    return child != pinatas.get() && child != popParticles.get() && child != swapParticles.get() && child != sky.get();
}

void BubblesNode::updateDisplay(bool full)
{
    const int rowCount = BubbleGrid::currentRowCount();
    setContentSize(zen::Size(kColumnsAcross * bubbleSize, geometry.contentHeight(rowCount)));
    if (full) {
        const int rows = BubbleGrid::searchRowLimit();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < BubbleGrid::columnCount; ++column) {
                const BubbleType kind = BubbleGrid::typeAt(row, column);
                if (kind != BubbleGrid::Empty) {
                    addBubble({row, column}, kind, true);
                }
            }
        }
        sky->setPosition(getSkyPosition());
    } else {
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (BubbleGrid::typeAtIndices(it->first) == BubbleGrid::Empty) {
                it->second->removeFromParent();
                it = sprites.erase(it);
                easingStale = true;
            } else {
                ++it;
            }
        }
    }
    if (delegate) {
        delegate->togglePanButtonVisibility();
    }
}

void BubblesNode::addBubble(Cell cell, BubbleType kind, bool noAnimation)
{
    if (!BubbleGrid::isInsideGrid(cell) || BubbleGrid::largeBubbleNonCenterAt(cell)) {
        return;
    }
    const zen::Vec2 position = shownCentre(cell);
    zen::Ref<zen::Node> node;
    if (BubbleGrid::largeBubbleCenterAt(cell)) {
        zen::Ref<GoalDivize> goal = GoalDivize::create();
        goal->setDivizeState(GoalDivize::Idle, kind);
        node = goal;
    } else {
        zen::Ref<Divize> divize = Divize::create();
        divize->setDivizeState(Divize::Idle, kind);
        node = divize;
    }
    node->setPosition(position);
    // A cell holds at most one node: the old one leaves the layer here and its map entry is
    // replaced below.
    if (zen::Node* old = spriteAt(cell)) {
        old->removeFromParent();
    }
    pinatas->addChild(node);
    if (!noAnimation && swellsWhenAdded(kind)) {
        auto swell = zen::Sequence::create(
            {zen::ScaleTo::create(kAppearGrowSeconds, kAppearScale), zen::ScaleTo::create(kAppearShrinkSeconds, 1.0f)});
        swell->setTag(kAppearTag);
        node->runAction(swell);
    }
    sprites[cell] = std::move(node);
    easingStale = true;
}

void BubblesNode::reAddBubbles(const BubbleGrid::CellTypeMap& restored)
{
    for (const auto& [cell, kind] : restored) {
        if (kind != BubbleGrid::Empty) {
            addBubble(cell, kind, false);
        }
    }
    updateDisplay(false);
}

void BubblesNode::allLargeBubblesGone()
{
    if (delegate) {
        delegate->allLargeBubblesCleared();
    }
}

float BubblesNode::easingStep(float distance) const
{
    const float factor = std::max(minimumFactor, std::abs(distance) * factorPerPoint);
    // Past a factor of 1 a step would overshoot, and the next one further: a long jump lands at once instead.
    return distance * std::min(factor, 1.0f);
}

void BubblesNode::easeY(zen::Node* node, float target) const
{
    const float distance = target - node->getPositionY();
    if (distance == 0) {
        return;
    }
    // Steps shrink with the distance and would creep on for long, so the last stretch, under 0.1
    // points on a screen 320 wide, is made in one go.
    if (std::abs(distance) < minimumStep) {
        node->setPositionY(target);
    } else {
        node->setPositionY(node->getPositionY() + easingStep(distance));
    }
}

// The depth below the top depends on the cell alone, so it survives a change of row count. Sprites
// go in before departing goals, which is why scroll() can take front() once it knows that sprites
// is not empty.
void BubblesNode::refreshEasingOrder()
{
    easing.clear();
    easing.reserve(sprites.size() + departing.size());
    for (const auto& [cell, node] : sprites) {
        easing.push_back(Easing{geometry.centreFromTop(cell).y, node.get()});
    }
    for (const Departing& goal : departing) {
        easing.push_back(Easing{geometry.centreFromTop(goal.cell).y, goal.node.get()});
    }
    easingStale = false;
}

void BubblesNode::scroll()
{
    if (scrollFrozen || sprites.empty()) {
        return;
    }
    // A flat list in map order: the walk of every frame touches no tree and allocates nothing.
    if (easingStale) {
        refreshEasingOrder();
    }
    const float contentHeight = geometry.contentHeight(BubbleGrid::currentRowCount());
    // Measured before the nodes move, as animation children have no cell and copy the first
    // pinata's step. With a height of 400, a depth of 16 and the node at 424 the distance is -40;
    // on a screen of 320 by 480 that gives a step of -2 for pinata and pops alike.
    const float firstDistance = contentHeight - easing.front().depth - easing.front().node->getPositionY();
    for (const Easing& entry : easing) {
        easeY(entry.node, contentHeight - entry.depth);
    }
    if (std::abs(firstDistance) >= minimumStep) {
        const float step = easingStep(firstDistance);
        for (const zen::Ref<zen::Node>& child : getChildren()) {
            if (isAnimationChild(child.get())) {
                child->setPositionY(child->getPositionY() + step);
            }
        }
    }
    easeY(sky.get(), getSkyPosition().y);
}
