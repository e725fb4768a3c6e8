/*
 * Plays a burst as one tagged action sequence on a node that takes itself out of its parent at the
 * end. startAnimation sets the idle face and queues the rest; the later faces are set by callbacks
 * between the timed steps. Both texture methods end in showFrame, where an empty name stands for
 * the idle face, and that is how the kinds that keep their face are handled.
 */
#include "game/play/DivizePop.h"

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "game/base/TextureHelper.h"

namespace {

constexpr float kSwellSeconds = 0.26f;
constexpr float kSwellScale = 1.5f;
constexpr float kHitFaceSeconds = 0.15f;

// The range test needs the trapped kinds to stay together in the enum, from red to purple.
bool keepsIdleFace(BubbleGrid::BubbleType type)
{
    return (type >= BubbleGrid::RedTrapped && type <= BubbleGrid::PurpleTrapped) || type == BubbleGrid::DoubleFish;
}

} // namespace

zen::Ref<DivizePop> DivizePop::create()
{
    return zen::makeRef<DivizePop>();
}

DivizePop::DivizePop()
{
    setAnchorPoint({0.5f, 0.5f});
    face = zen::Sprite::createWithSpriteFrameName(TextureHelper::idleFrameNameFor(BubbleGrid::Blue));
    if (!face) {
        face = zen::Sprite::create();
    }
    setContentSize(face->getContentSize());
    face->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(face);
}

// 0.26 + 0.15 = 0.41 seconds. With a delay of 0.1 the node is gone 0.51 seconds after
// startAnimation. A timed step added to that sequence has to be added here too.
float DivizePop::getDelayUntilRemove()
{
    return kSwellSeconds + kHitFaceSeconds;
}

void DivizePop::showFrame(const std::string& name, BubbleGrid::BubbleType type)
{
    face->setSpriteFrame(name.empty() ? TextureHelper::idleFrameNameFor(type) : name);
}

void DivizePop::showAimTexture(BubbleGrid::BubbleType type)
{
    if (keepsIdleFace(type)) {
        showFrame({}, type);
    } else if (type == BubbleGrid::GreyFish) {
        showFrame(TextureHelper::hitFrameNameFor(type), type);
    } else {
        showFrame(TextureHelper::aimFrameNameFor(type), type);
    }
}

void DivizePop::showHitTexture(BubbleGrid::BubbleType type)
{
    showFrame(keepsIdleFace(type) ? std::string() : TextureHelper::hitFrameNameFor(type), type);
}

void DivizePop::done()
{
    removeFromParent();
}

void DivizePop::startAnimation(BubbleGrid::BubbleType type, float delay)
{
    // Set at once, because the constructor leaves the blue face on and it would show through the
    // delay.
    showFrame({}, type);
    // A pop still running would otherwise remove the node in the middle of the new one.
    stopActionByTag(kPopActionTag);
    // The swell scales the whole node about its centred anchor, so the pinata grows in place.
    auto pop = zen::Sequence::create({
        zen::DelayTime::create(delay),
        zen::CallFunc::create([this, type] { showAimTexture(type); }),
        zen::ScaleTo::create(kSwellSeconds, kSwellScale),
        zen::CallFunc::create([this, type] { showHitTexture(type); }),
        zen::DelayTime::create(kHitFaceSeconds),
        zen::CallFunc::create([this] { done(); }),
    });
    pop->setTag(kPopActionTag);
    runAction(pop);
}
