/*
 * Works as a moving emitter: while on stage, a timer calls addPiece, which builds sprites at the
 * trail's current place and hands them to the delegate. The pieces are not children of the trail,
 * so they stay behind as it moves on and are not hidden with it. Each one carries actions that
 * fade and remove it, so nobody has to track it afterwards.
 */
#include "game/play/RainbowTrailsSprite.h"

#include "engine/action/DelayTime.h"
#include "engine/action/Fade.h"
#include "engine/action/InstantActions.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "game/play/AnimationHelper.h"
#include "game/play/PlayArt.h"

namespace {

constexpr float kDesignWidth = 320;
constexpr float kPieceScaleX = 0.2f;
constexpr std::uint8_t kPieceOpacity = 120;
constexpr float kPieceGrowSeconds = 1;
constexpr float kPieceGrownScale = 1.33f;
constexpr float kPieceHoldSeconds = 0.75f;
constexpr float kPieceFadeSeconds = 0.25f;
constexpr float kSparkleSpread = 10; // design points
constexpr float kSparkleInSeconds = 0.15f;
constexpr float kSparkleHoldSeconds = 0.6f;
constexpr float kSparkleOutSeconds = 0.5f;

float jitter()
{
    return static_cast<float>(zen::Random::jitter().nextUnit());
}

float randomSign()
{
    return jitter() < 0.5f ? -1.0f : 1.0f;
}

} // namespace

zen::Ref<RainbowTrailsSprite> RainbowTrailsSprite::create(IRainbowTrailsSprite* delegate)
{
    return zen::makeRef<RainbowTrailsSprite>(delegate);
}

RainbowTrailsSprite::RainbowTrailsSprite(IRainbowTrailsSprite* delegate) : delegate(delegate)
{
    setVisible(false);
}

void RainbowTrailsSprite::onEnter()
{
    zen::Sprite::onEnter();
    schedule([this](float) { addPiece(); }, "addPiece", kPieceInterval);
}

// Positions are in the space of the trail's parent, so the delegate has to add the pieces in a
// matching space. If the rainbow picture is missing, the sparkle is skipped too.
void RainbowTrailsSprite::addPiece()
{
    zen::Ref<zen::Sprite> piece = zen::Sprite::create(PlayArt::kRainbowParticle);
    if (!piece) {
        return;
    }
    piece->setScale(kPieceScaleX, 1);
    piece->setRotation(getRotation());
    piece->setPosition(getPosition());
    piece->setOpacity(kPieceOpacity);
    // Hold and fade take 0.75 + 0.25 = 1 s, as long as the growth, so the piece goes just as it
    // reaches full size. Both axes head for 1.33, so the narrow piece widens far more than it
    // lengthens.
    piece->runAction(zen::Spawn::create({
        zen::ScaleTo::create(kPieceGrowSeconds, kPieceGrownScale),
        zen::Sequence::create({zen::DelayTime::create(kPieceHoldSeconds), zen::FadeTo::create(kPieceFadeSeconds, 0),
                               zen::RemoveSelf::create()}),
    }));

    zen::Ref<zen::Sprite> sparkle;
    if (zen::Random::jitter().next32() % 3 != 0) {
        sparkle =
            zen::Sprite::createWithSpriteFrameName(AnimationHelper::zerothFrameName(AnimationHelper::RainbowSparkle));
    }
    if (sparkle) {
        // On a screen 640 wide the spread is 20, so the sparkle lands up to 20 away on either
        // axis.
        const float spread = zen::Director::shared().getVisibleSize().width * kSparkleSpread / kDesignWidth;
        const float dx = randomSign() * jitter() * spread;
        const float dy = randomSign() * jitter() * spread;
        sparkle->setPosition(getPosition() + zen::Vec2(dx, dy));
        sparkle->setOpacity(0);
        sparkle->setRotation(jitter() * 360);
        sparkle->runAction(zen::Spawn::create({
            zen::Sequence::create({zen::FadeTo::create(kSparkleInSeconds, 255),
                                   zen::DelayTime::create(kSparkleHoldSeconds),
                                   zen::FadeTo::create(kSparkleOutSeconds, 0), zen::RemoveSelf::create()}),
            AnimationHelper::oneTimeAnimation(AnimationHelper::RainbowSparkle, BubbleGrid::AnyOccupied),
        }));
    }
    // The local references end with this call, so the delegate must add or retain the sprites
    // before it returns.
    if (delegate) {
        delegate->addRainbowPiece(piece.get(), sparkle.get());
    }
}
