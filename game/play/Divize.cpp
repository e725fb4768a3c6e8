/*
 * Draws a pinata with a single face sprite and changes its look by swapping that sprite's frame.
 * setDivizeState is the centre: it records state and kind, picks the frame, and starts, updates or
 * stops the idle blink. A bump goes through it twice, once for the bump face and once from a
 * delayed action that returns to idle, which also brings the blink back. Blink and bump run as
 * actions under separate tags, so each can be stopped without the other. The shadow stands apart
 * from this, and showShadow does nothing until addShadow has made one.
 */
#include "game/play/Divize.h"

#include "engine/action/DelayTime.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/TextureHelper.h"
#include "game/play/DivizeBlink.h"
#include "game/play/PlayArt.h"

namespace {

constexpr float kBumpSeconds = 0.2f;
constexpr float kBumpJitterSeconds = 0.3f;
constexpr float kShadowDrop = 0.4f; // face heights below the face's centre

// Relies on the trapped kinds standing together in the enum: a kind inserted between red and
// purple would count as trapped.
bool isTrapped(BubbleGrid::BubbleType type)
{
    return type >= BubbleGrid::RedTrapped && type <= BubbleGrid::PurpleTrapped;
}

bool blinksWhenIdle(BubbleGrid::BubbleType type)
{
    return !isTrapped(type) && type != BubbleGrid::GreyFish;
}

// The two double fish faces ignore the kind. Idle takes the default branch, where the empty name
// turns into the kind's idle frame, as it does for a kind that lacks the wanted face.
std::string frameFor(Divize::DivizeState state, BubbleGrid::BubbleType type)
{
    std::string name;
    switch (state) {
    case Divize::Aiming: name = TextureHelper::aimFrameNameFor(type); break;
    case Divize::Flying: name = TextureHelper::hitFrameNameFor(type); break;
    case Divize::Bump: name = TextureHelper::bumpFrameNameFor(type); break;
    case Divize::DoubleLeft: name = PlayArt::kDoubleFishLeft; break;
    case Divize::DoubleRight: name = PlayArt::kDoubleFishRight; break;
    case Divize::Happy: name = TextureHelper::happyFrameNameFor(type); break;
    default: break;
    }
    return name.empty() ? TextureHelper::idleFrameNameFor(type) : name;
}

// Null for a kind without that face; a name the sheets lack logs.
zen::SpriteFrame* knownFrame(const std::string& name)
{
    return name.empty() ? nullptr : zen::SpriteFrameCache::shared().getSpriteFrameByName(name);
}

} // namespace

zen::Ref<Divize> Divize::create()
{
    return zen::makeRef<Divize>();
}

// Starts with the idle face of the default kind, Blue. If that frame cannot be found an empty
// sprite takes its place, so the other methods can use the face without a null check. The node's
// content size is set here once and is not updated when the frame changes.
Divize::Divize()
{
    setAnchorPoint({0.5f, 0.5f});
    face = zen::Sprite::createWithSpriteFrameName(TextureHelper::idleFrameNameFor(type));
    if (!face) {
        face = zen::Sprite::create();
    }
    setContentSize(face->getContentSize());
    face->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(face);
}

// An empty or unknown name leaves the current face showing.
void Divize::showFrame(const std::string& name)
{
    if (zen::SpriteFrame* frame = knownFrame(name)) {
        face->setSpriteFrame(frame);
    }
}

void Divize::setDivizeState(DivizeState newState, BubbleGrid::BubbleType newType)
{
    // Leaves before anything is stored, so state, kind, face and a running blink all stay as they
    // were.
    if (newType == BubbleGrid::AnyOccupied) {
        return;
    }
    state = newState;
    type = newType;
    auto* running = dynamic_cast<DivizeBlink*>(getActionByTag(kBlinkActionTag));
    const bool blinks = newState == Idle && blinksWhenIdle(newType);
    if (!blinks && running) {
        stopActionByTag(kBlinkActionTag);
        running = nullptr;
    }
    showFrame(frameFor(newState, newType));
    if (!blinks) {
        return;
    }
    // A running loop is handed the new kind's frames instead of being replaced, so changing kinds
    // on a full grid needs no new action for each pinata.
    if (running) {
        running->setFrames(knownFrame(TextureHelper::idleFrameNameFor(newType)),
                           knownFrame(TextureHelper::blinkFrameNameFor(newType)));
        return;
    }
    // Marks the coming wait as the first since the idle face was set, the one that may be short;
    // this spreads the blinks of pinatas that turn idle together. blink() clears the mark, so a
    // later direct call gets the long wait.
    blinkFirst = true;
    blink(newType);
}

void Divize::blink(BubbleGrid::BubbleType bubbleType)
{
    stopActionByTag(kBlinkActionTag);
    zen::Ref<DivizeBlink> loop =
        DivizeBlink::create(face.get(), knownFrame(TextureHelper::idleFrameNameFor(bubbleType)),
                            knownFrame(TextureHelper::blinkFrameNameFor(bubbleType)), blinkFirst);
    blinkFirst = false;
    loop->setTag(kBlinkActionTag);
    runAction(loop);
}

// Changes the picture alone: state, kind and a running blink are left as they are.
void Divize::setIdleTexture(BubbleGrid::BubbleType bubbleType)
{
    showFrame(TextureHelper::idleFrameNameFor(bubbleType));
}

// The fallback is needed here because showFrame ignores an empty name and would keep the previous
// face.
void Divize::setBlinkTexture(BubbleGrid::BubbleType bubbleType)
{
    const std::string name = TextureHelper::blinkFrameNameFor(bubbleType);
    showFrame(name.empty() ? TextureHelper::idleFrameNameFor(bubbleType) : name);
}

// If the picture cannot be loaded the shadow stays null, and a later call tries again.
void Divize::addShadow()
{
    if (shadow) {
        return;
    }
    shadow = zen::Sprite::create(PlayArt::kShadow);
    if (!shadow) {
        return;
    }
    shadow->setVisible(false);
    // A face 100 high puts the shadow 40 below its centre, and the lower z-order draws it beneath
    // the face.
    shadow->setPosition(face->getPosition() + zen::Vec2(0, -face->getContentSize().height * kShadowDrop));
    addChild(shadow, face->getLocalZOrder() - 1);
}

void Divize::showShadow()
{
    if (shadow) {
        shadow->setVisible(true);
    }
}

void Divize::showBumpAnimation(BubbleGrid::BubbleType bubbleType)
{
    // Cancels the return of an earlier bump, which would otherwise cut this one short.
    stopActionByTag(kBumpActionTag);
    setDivizeState(Bump, bubbleType);
    // A jitter of 0.5 gives 0.2 + 0.3 * 0.5 = 0.35 seconds, so pinatas bumped together do not all
    // recover in the same frame.
    const float wait = kBumpSeconds + kBumpJitterSeconds * static_cast<float>(zen::Random::jitter().nextUnit());
    auto back =
        zen::Sequence::create({zen::DelayTime::create(wait),
                               zen::CallFunc::create([this, bubbleType] { setDivizeState(Idle, bubbleType); })});
    back->setTag(kBumpActionTag);
    runAction(back);
}
