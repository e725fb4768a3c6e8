/*
 * Turns each dropped pinata into a plain sprite on the layer and lets actions carry it down. The
 * three falls share one pattern: pick a frame, convert the grid point with inLayer, derive the
 * duration from the starting height, then run the move. They differ in path and ending: a normal
 * fall leaves points behind, a candied one just vanishes, and a goal one bursts and hands candies
 * to the releaseCandy callback. The callbacks at the end of a fall use this object, so they hold a
 * reference to the layer that owns it.
 */
#include "game/play/DivizeFalls.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/base/TextureHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/BubblesNode.h"
#include "game/play/PlayArt.h"
#include "game/play/ScreenArea.h"

namespace {

constexpr float kSpinDegrees = 20;
constexpr float kNormalFallPointsPerSecond = 320;
// Reach is the fixed part of the sideways shift and jitter the random extra, both as shares of the
// visible width. On a width of 400 a normal fall shifts by 48 to 62 points and a candied one by 4
// to 28.
constexpr float kNormalSideReach = 0.12f;
constexpr float kNormalSideJitter = 0.035f;
constexpr float kFallEndHeight = -0.1f; // of the visible height
constexpr float kFallRate = 2;
constexpr float kCandiedFallPointsPerSecond = 200;
constexpr float kCandiedSideReach = 0.01f;
constexpr float kCandiedSideJitter = 0.06f;
constexpr float kGoalFallPointsPerSecond = 380;
constexpr float kCandySpread = 0.1f; // of the layer's width
constexpr float kPointsScale = 0.3f;
constexpr float kPointsRise = 0.05f; // of the visible height
constexpr float kPointsSeconds = 1.5f;

float jitter()
{
    return static_cast<float>(zen::Random::jitter().nextUnit());
}

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

// Gives an empty sprite when the kind has no such frame or the frame is not found, so the fall and
// what follows it still run.
zen::Ref<zen::Sprite> fallingSprite(const std::string& frame)
{
    zen::Ref<zen::Sprite> sprite = frame.empty() ? nullptr : zen::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : zen::Sprite::create();
}

} // namespace

// Static, so the alternation carries on from one DivizeFalls object to the next until
// resetCounters is called.
int DivizeFalls::normalFallCounter = 0;
int DivizeFalls::candiedFallCounter = 0;

DivizeFalls::DivizeFalls(zen::Node* layer, BubblesNode* grid, CandyRelease releaseCandy) :
    layer(layer), grid(grid), releaseCandy(std::move(releaseCandy))
{
    // The points font and its page are read now, not in the frame the first fall ends.
    zen::BitmapLabel::create(kDropPointsText, PlayArt::kPointsFont);
}

void DivizeFalls::resetCounters()
{
    normalFallCounter = 0;
    candiedFallCounter = 0;
}

// Adds the grid's position and nothing else, so it holds for a grid view placed in the layer
// without scale or rotation. With no grid the point is taken as already in the layer's space.
zen::Vec2 DivizeFalls::inLayer(zen::Vec2 gridPoint) const
{
    return gridPoint + (grid ? grid->getPosition() : zen::Vec2());
}

// Falls to one side with a matching spin: the first fall turns by +20 degrees and goes right, the
// second by -20 and goes left, and so on.
void DivizeFalls::addFallingNormalDivize(zen::Vec2 point, BubbleGrid::BubbleType type)
{
    const zen::Size screen = visibleSize();
    zen::Ref<zen::Sprite> sprite = fallingSprite(TextureHelper::hitFrameNameFor(type));
    sprite->setPosition(inLayer(point));
    layer->addChild(sprite, kFallingZOrder);
    // A start at height 640 takes 640 / 320 = 2 seconds. A start below the bottom edge counts as
    // height 0, which keeps the duration from going negative.
    const float seconds = std::max(sprite->getPositionY(), 0.0f) / kNormalFallPointsPerSecond;
    const float spin = normalFallCounter++ % 2 == 0 ? kSpinDegrees : -kSpinDegrees;
    float dx = screen.width * kNormalSideReach + jitter() * screen.width * kNormalSideJitter;
    if (spin < 0) {
        dx = -dx;
    }
    // Ends a tenth of the visible height below the bottom, at -80 on a height of 800, so the
    // sprite is out of view before it is removed.
    const zen::Vec2 target(sprite->getPositionX() + dx, screen.height * kFallEndHeight);
    sprite->runAction(zen::RotateBy::create(seconds, spin));
    // The sprite is already off the layer when the callback runs, so the points use the captured
    // target and not the sprite's position. The spin is a separate action of the same length.
    sprite->runAction(zen::Sequence::create({
        zen::EaseIn::create(zen::MoveTo::create(seconds, target), kFallRate),
        zen::RemoveSelf::create(),
        zen::CallFunc::create(
            [this, keep = zen::Ref<zen::Node>(layer), target, type] { showDivizeDropPoints(target, type); }),
    }));
}

// The point may lie outside the screen, as a normal fall's target does. If the label cannot be
// made, the fall simply ends without points.
void DivizeFalls::showDivizeDropPoints(zen::Vec2 point, BubbleGrid::BubbleType)
{
    zen::Ref<zen::BitmapLabel> label = zen::BitmapLabel::create(kDropPointsText, PlayArt::kPointsFont);
    if (!label) {
        return;
    }
    // Scaled before it is measured: a label 100 wide counts as 30, and the half sizes below depend
    // on that.
    label->setScale(kPointsScale);
    // Where the pinata left the screen, held inside it: the fall ends below the bottom edge, often off a side.
    const zen::Size size = label->getBoundingBox().size;
    const zen::Rect screen = ScreenArea::inNode(*layer);
    const float x = ScreenArea::keepSpanOverLevel(point.x, size.width / 2, layer->getContentSize().width, screen);
    const float y = ScreenArea::keepSpanBetween(point.y, size.height / 2, screen.minY(), screen.maxY());
    label->setPosition(x, y);
    layer->addChild(label, kPointsZOrder);
    // The rise and the fade take the same 1.5 seconds; the removal follows the fade.
    label->runAction(zen::Spawn::create({
        zen::MoveBy::create(kPointsSeconds, zen::Vec2(0, visibleSize().height * kPointsRise)),
        zen::Sequence::create({zen::FadeOut::create(kPointsSeconds), zen::RemoveSelf::create()}),
    }));
}

void DivizeFalls::addFallingCandiedDivize(BubbleGrid::BubbleType type, zen::Vec2 point)
{
    const zen::Size screen = visibleSize();
    zen::Ref<zen::Sprite> sprite = fallingSprite(TextureHelper::happyFrameNameFor(type));
    sprite->setPosition(inLayer(point));
    layer->addChild(sprite, kCandiedZOrder);
    const float seconds = std::max(sprite->getPositionY(), 0.0f) / kCandiedFallPointsPerSecond;
    float dx = screen.width * kCandiedSideReach + jitter() * screen.width * kCandiedSideJitter;
    if (candiedFallCounter++ % 2 == 1) {
        dx = -dx;
    }
    sprite->runAction(zen::Sequence::create({
        zen::EaseInOut::create(
            zen::MoveTo::create(seconds, zen::Vec2(screen.width * 0.5f + dx, screen.height * kFallEndHeight)),
            kFallRate),
        zen::RemoveSelf::create(),
    }));
}

// Drops straight down to height 0, not below it, so that the burst happens at the bottom edge. The
// spin's direction is drawn at random and leaves the side counters alone.
void DivizeFalls::addFallingGoalDivize(zen::Vec2 point, BubbleGrid::BubbleType type)
{
    zen::Ref<zen::Sprite> sprite = fallingSprite(TextureHelper::hitGoalFrameNameFor(type));
    sprite->setPosition(inLayer(point));
    layer->addChild(sprite, kFallingZOrder);
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeDropGoal);
    const float seconds = std::max(sprite->getPositionY(), 0.0f) / kGoalFallPointsPerSecond;
    const float spin = jitter() < 0.5f ? kSpinDegrees : -kSpinDegrees;
    // A plain pointer, because a counted one held by the sprite's own action would make the sprite
    // keep itself alive. The action runs on this sprite, so the sprite is still there when the
    // callback fires.
    zen::Node* node = sprite.get();
    // There is no RemoveSelf in this sequence: removeFallingGoalDivize still needs the sprite's
    // position and z-order, and removes it afterwards.
    sprite->runAction(zen::Spawn::create({
        zen::Sequence::create({
            zen::EaseIn::create(zen::MoveTo::create(seconds, zen::Vec2(sprite->getPositionX(), 0)), kFallRate),
            zen::CallFunc::create(
                [this, keep = zen::Ref<zen::Node>(layer), node, type] { removeFallingGoalDivize(node, type); }),
        }),
        zen::RotateBy::create(seconds, spin),
    }));
}

void DivizeFalls::removeFallingGoalDivize(zen::Node* node, BubbleGrid::BubbleType type)
{
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::DivizeBurstGoal);
    BubbleAudioPlayer::playSound(BubbleAudioPlayer::CandyDrop);
    // Copied now, since the node leaves the layer before the candies are released.
    const zen::Vec2 at = node->getPosition();
    if (grid) {
        if (zen::Ref<zen::ParticleSystem> particles = grid->getGoalDivizePopParticles(type)) {
            particles->setPosition(at);
            layer->addChild(particles, node->getLocalZOrder() - 1);
        }
    }
    // One candy starts where the pinata landed, the others to its lower left and lower right. With
    // a width of 400, a is 40, and draws of 0.5 give offsets of (0, 0), (-20, -20) and (20, -20).
    const float a = layer->getContentSize().width * kCandySpread;
    const float u = jitter();
    const float v = jitter();
    const float u2 = jitter();
    const float v2 = jitter();
    const zen::Vec2 offsets[] = {{0, 0}, {-u * a, -v * a}, {u2 * a, -v2 * a}};
    // The layer's hold on the sprite ends here, so nothing below touches the node.
    node->removeFromParent();
    // Calling an empty std::function throws, so without a callback the burst just yields no candy.
    if (releaseCandy) {
        for (const zen::Vec2& offset : offsets) {
            releaseCandy(type, at + offset);
        }
    }
}
