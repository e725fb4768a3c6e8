/*
 * Moves one candy frame by frame with hand-kept speeds. vy is a size without a sign: the state
 * decides whether updateMotion takes it from the height or adds it, while vx is signed and applies
 * in every state. updateMotion notices the floor and the top of a rise and calls setState, which
 * picks the speeds for the next leg and decides whether a landing becomes a bounce, a dance hop or
 * rest. Face and shadow are separate children, so the wobble turns the face alone and the shadow
 * can drop away below it.
 */
#include "game/play/Candy.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Ease.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Rotate.h"
#include "engine/action/Sequence.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "game/base/TextureHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/PlayArt.h"

namespace {

constexpr float kDesignWidth = 320;
constexpr float kFloorPoints = 15; // design points above the bottom
constexpr float kShadowDrop = 0.4f;
constexpr float kShadowReach = 0.2f; // of the visible height

constexpr float kSideSpeed = 0.4f;
constexpr float kSideSpeedJitter = 0.8f;
constexpr float kStartFallSpeed = 0.5f;
constexpr float kFallGrowth = 1.11f;
constexpr float kTerminalFallSpeed = 11.5f;
// Almost exactly 1 / 1.11, so a rise loses speed at the rate at which a fall gains it.
constexpr float kRiseDecay = 0.9009009f;
constexpr float kSlowestRise = 0.5f;
constexpr float kBounceKeepsFall = 0.6f;
constexpr float kBounceKeepsSide = 0.77f;
constexpr float kRestBelowSpeed = 0.75f;
constexpr float kRestKeepsSide = 0.485f;
constexpr float kThrowUpSpeed = 10;
constexpr float kDanceJump = 7;
constexpr float kDanceJumpJitter = 5;
constexpr float kEdgeMargin = 0.01f; // face widths
constexpr float kRightReach = 0.6f;  // face widths from the right edge

constexpr float kWobbleSeconds = 0.6f;
constexpr float kWobbleSecondsJitter = 0.1f;
constexpr float kWobbleDegrees = 7;
constexpr float kWobbleDegreesJitter = 4;
constexpr float kWobbleRate = 2;

float jitter()
{
    return static_cast<float>(zen::Random::jitter().nextUnit());
}

zen::Size visibleSize()
{
    return zen::Director::shared().getVisibleSize();
}

} // namespace

int Candy::sideCounter = 0;

zen::Ref<Candy> Candy::create()
{
    return zen::makeRef<Candy>();
}

Candy::Candy()
{
    setAnchorPoint({0.5f, 0.5f});
    face = zen::Sprite::createWithSpriteFrameName(TextureHelper::candyFrameNameFor(BubbleGrid::Blue));
    // The other methods use face without a check, so a missing frame is replaced by an empty
    // sprite.
    if (!face) {
        face = zen::Sprite::create();
    }
    setContentSize(face->getContentSize());
    face->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(face);
    shadow = zen::Sprite::create(PlayArt::kShadow);
    if (shadow) {
        shadow->setPosition(face->getPosition());
        shadow->setVisible(false);
        addChild(shadow, face->getLocalZOrder() - 1);
    }
}

void Candy::onEnter()
{
    zen::Node::onEnter();
    schedule([this](float) { updateMotion(); }, "motion");
}

// Swaps the picture only: the node's content size and the face's position stay as the constructor
// set them. A type with no frame name keeps the current picture.
void Candy::setType(BubbleGrid::BubbleType type)
{
    const std::string name = TextureHelper::candyFrameNameFor(type);
    if (!name.empty()) {
        face->setSpriteFrame(name);
    }
}

// Scales with the screen's width, not its height: 15 on a screen 320 wide, 30 on one 640 wide.
float Candy::floorY() const
{
    return visibleSize().width * kFloorPoints / kDesignWidth;
}

// The counter is shared by all candies, so successive calls alternate, the first going right and
// the second left. A jitter of 0.5 gives 0.4 + 0.5 * 0.8 = 0.8.
float Candy::chooseSideSpeed()
{
    const float speed = kSideSpeed + jitter() * kSideSpeedJitter;
    return sideCounter++ % 2 == 1 ? -speed : speed;
}

void Candy::setState(CandyState newState)
{
    switch (newState) {
    case Falling:
        // A candy coming down from a bounce keeps its side speed; drawing a new one would also
        // advance the shared alternation.
        if (vx == 0) {
            vx = chooseSideSpeed();
        }
        vy = kStartFallSpeed;
        state = Falling;
        break;
    case Rising:
        // Tested before the bounce losses, so the first hop gets its full speed from startDancing.
        if (waitingToDance) {
            state = Rising;
            waitingToDance = false;
            startDancing();
        } else if (dancing) {
            // Turning round at each landing makes the dancer hop to and fro, and the fresh vy
            // keeps the hops from dying down.
            vx = -vx;
            vy = danceJump;
            state = Rising;
        } else {
            // vy still holds the landing speed here. A landing at 11.5 bounces up at 6.9; one at
            // 1.2 leaves 0.72, which is under the limit, so the candy rests.
            vy *= kBounceKeepsFall;
            vx *= kBounceKeepsSide;
            if (vy <= kRestBelowSpeed) {
                setState(Resting);
            } else {
                state = Rising;
            }
        }
        break;
    case Resting: {
        // After a bounce this comes on top of the 0.77 already applied, so a vx of 1 ends near
        // 0.37. It is not zeroed: a resting candy goes on sliding along the floor.
        vx *= kRestKeepsSide;
        state = Resting;
        const float t = kWobbleSeconds + jitter() * kWobbleSecondsJitter;
        const float r = kWobbleDegrees + jitter() * kWobbleDegreesJitter;
        // Without this, resting a second time would add another wobble to the one already running.
        face->stopActionByTag(kWobbleActionTag);
        // The turns -r, 2r and -r add up to zero, so the endless repeat does not drift. With each
        // jitter at 0.5, t is 0.65 s and r is 9 degrees, a cycle of 2.6 s.
        auto wobble = zen::RepeatForever::create(zen::Sequence::create({
            zen::EaseInOut::create(zen::RotateBy::create(t, -r), kWobbleRate),
            zen::EaseInOut::create(zen::RotateBy::create(2 * t, 2 * r), kWobbleRate),
            zen::EaseInOut::create(zen::RotateBy::create(t, -r), kWobbleRate),
        }));
        wobble->setTag(kWobbleActionTag);
        face->runAction(wobble);
        break;
    }
    }
}

// Sets the speeds and leaves the state alone; vy carries the candy upwards only while the state is
// Rising.
void Candy::setBounceDxy()
{
    vx = chooseSideSpeed();
    vy = kThrowUpSpeed;
}

void Candy::setWaitingToDance()
{
    if (state == Resting) {
        startDancing();
    } else {
        waitingToDance = true;
    }
}

void Candy::startDancing()
{
    dancing = true;
    state = Rising;
    danceJump = kDanceJump + jitter() * kDanceJumpJitter;
    vx = 1 + jitter();
    if (jitter() < 0.5f) {
        vx = -vx;
    }
    // Near a wall the random side is overruled: on a screen 320 wide, a candy left of 80 sets off
    // right and one beyond 240 sets off left.
    const float width = visibleSize().width;
    if (getPositionX() < width * 0.25f) {
        vx = std::abs(vx);
    } else if (getPositionX() > width * 0.75f) {
        vx = -std::abs(vx);
    }
    danceVx = vx;
    vy = danceJump;
}

void Candy::updateMotion()
{
    const zen::Size screen = visibleSize();
    const float floor = floorY();
    float y = getPositionY();
    if (state == Falling) {
        vy = std::min(vy * kFallGrowth, kTerminalFallSpeed);
        y -= vy;
        if (y <= floor) {
            setState(Rising);
            BubbleAudioPlayer::playCandyBounceSound();
        }
    } else if (state == Rising) {
        vy = std::max(vy * kRiseDecay, kSlowestRise);
        y += vy;
        // vy is at least 0.5 here, so this means vy < 1. A rise that starts from 10 gets there on
        // its 23rd frame.
        if (std::abs(vy - kSlowestRise) < kSlowestRise) {
            setState(Falling);
        }
    }
    // The landing step can overshoot the floor.
    y = std::max(y, floor);

    const float d = face->getContentSize().width;
    float x = getPositionX() + vx;
    // Putting the candy just inside the limit keeps the next frame from turning it round again.
    // For a face 40 wide on a screen 320 wide, the right limit is 296 and the candy is set to
    // 295.6.
    if (x <= 0) {
        vx = -vx;
        x = d * kEdgeMargin;
    } else if (x >= screen.width - d * kRightReach) {
        vx = -vx;
        x = screen.width - d * kRightReach - d * kEdgeMargin;
    }
    setPosition(x, state == Resting ? floor : y);

    if (shadow) {
        // The shadow stays at floor level by moving down as the candy climbs, shrinking and fading
        // with height. On a screen 480 high the reach is 96, so at a height of 48 the scale is 0.5
        // and the opacity 128.
        const float h = std::abs(y - floor);
        const float reach = screen.height * kShadowReach;
        shadow->setVisible(h <= reach);
        if (h <= reach) {
            const float scale = std::min(1.0f, (reach - h) / reach);
            shadow->setPosition(face->getPosition() + zen::Vec2(0, -h - face->getContentSize().height * kShadowDrop));
            shadow->setScale(scale);
            shadow->setOpacity(static_cast<std::uint8_t>(std::lround(255 * scale)));
        }
    }
}
