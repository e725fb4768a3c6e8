// The level controller's idle hint: after a while without play the loaded kind's pinatas and the cannon pulse.
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "game/play/AnimationHelper.h"
#include "game/play/ContainerLayer.h"

// Counts idle time and starts the hint. With steps of 0.5 s, level 2 reaches 3.5 after seven calls
// and the eighth starts the pulsing. The early return pauses the count without clearing it.
void ContainerLayer::idleCheck(float dt)
{
    if (!pulseSprites.empty() || shotBoostType(shotLayer->getLoadedType()) || !levelStarted) {
        return;
    }
    const float threshold = levelNumber <= kLastQuickTapLevel ? kIdleHintSecondsEarly : kIdleHintSeconds;
    if (idleTime >= threshold) {
        doBubblePulsingForBubbleType(shotLayer->getLoadedType());
    } else {
        idleTime += dt;
    }
}

void ContainerLayer::doBubblePulsingForBubbleType(BubbleType type)
{
    if (!levelActive || ShotLayer::getShotCount() <= 0) {
        return;
    }
    std::vector<zen::Ref<zen::Sprite>> overlays;
    bubblesNode->pulseBubbles(type, overlays);
    for (const zen::Ref<zen::Sprite>& overlay : overlays) {
        addChild(overlay, GridZ + 1);
        pulseSprites.push_back(overlay);
    }
    const std::string frame = AnimationHelper::zerothFrameName(AnimationHelper::Pulse);
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(frame);
    // An empty sprite stands in for a missing frame, so pulseSprites is never left empty here;
    // that list is what keeps idleCheck() from starting a second hint.
    if (!sprite) {
        sprite = zen::Sprite::create();
    }
    const zen::Vec2 loaded = shotLayer->getLoadedSpritePosition();
    sprite->setPosition(shotLayer->getPosition() + zen::Vec2(loaded.x, loaded.y * 0.965f));
    addChild(sprite, CannonZ + 1);
    pulseSprites.push_back(sprite);
    sprite->runAction(AnimationHelper::nTimesAnimation(AnimationHelper::Pulse, BubblesNode::kHintPulses));
    const float pulses = BubblesNode::kHintPulses * AnimationHelper::getDuration(AnimationHelper::Pulse);
    // Tagged so that an early stop cancels it too; otherwise the old timer would cut a later hint
    // short.
    zen::Ref<zen::Action> stop = zen::Sequence::create(
        {zen::DelayTime::create(pulses), zen::CallFunc::create([this] { stopAndRemoveAllBubblePulsing(); })});
    stop->setTag(kIdleHintTag);
    runAction(stop);
}

// Also restarts the idle count, so the next hint waits the full threshold again.
void ContainerLayer::stopAndRemoveAllBubblePulsing()
{
    stopActionByTag(kIdleHintTag);
    for (const zen::Ref<zen::Sprite>& sprite : pulseSprites) {
        sprite->removeFromParent();
    }
    pulseSprites.clear();
    idleTime = 0;
}

// A swap between equal kinds keeps the hint, which still points at the right pinatas.
void ContainerLayer::shotsSwapped(BubbleType oldLoaded, BubbleType newLoaded)
{
    if (oldLoaded != newLoaded) {
        stopAndRemoveAllBubblePulsing();
    }
}
