/*
 * Turns finger drags and a per-frame step into vertical movement of the content. While a finger is
 * down, touchMoved moves the node and stepFrame only refreshes the resistance; on release
 * touchEnded arms flingPending_, which stepFrame turns into a fling or a spring back. Touches and
 * frames meet through shared fields such as velocity_, lastDelta_ and resistance_. Fling and
 * spring need start(), while dragging works without it.
 */
#include "game/ui/ScrollingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace {

constexpr const char* kFrameKey = "ScrollingNode.frame";

float visibleHeight()
{
    return zen::Director::shared().getVisibleSize().height;
}

} // namespace

zen::Ref<ScrollingNode> ScrollingNode::create()
{
    return zen::makeRef<ScrollingNode>();
}

ScrollingNode::ScrollingNode()
{
    listener_ = zen::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const zen::Touch& touch, zen::TouchEvent&) { return touchBegan(touch); };
    listener_->onTouchMoved = [this](const zen::Touch& touch, zen::TouchEvent&) { touchMoved(touch); };
    listener_->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) { touchEnded(); };
    zen::Director::shared().getEventDispatcher().addTouchListener(listener_, this);
}

void ScrollingNode::start()
{
    schedule([this](float) { stepFrame(); }, kFrameKey);
}

void ScrollingNode::stop()
{
    unschedule(kFrameKey);
    velocity_ = 0;
    flingPending_ = false;
}

bool ScrollingNode::isStarted() const
{
    return isScheduled(kFrameKey);
}

bool ScrollingNode::claimsTouch(const zen::Touch&) const
{
    return true;
}

float ScrollingNode::windowBottom() const
{
    return 0;
}

float ScrollingNode::windowTop() const
{
    return visibleHeight();
}

float ScrollingNode::overshootBelow() const
{
    return getPositionY() - windowBottom();
}

float ScrollingNode::overshootAbove() const
{
    return windowTop() - (getContentSize().height + getPositionY());
}

// Measured from the window's edges, so a list whose window does not start at 0 is held back, never pushed on.
float ScrollingNode::fingerResistance() const
{
    // With H = 1000 the scale is 10: pulled 40 points past an end, the content takes 10 / 40 =
    // 0.25 of the finger's movement, and up to 10 points it still follows in full.
    const float scale = kResistanceScale * visibleHeight();
    float resistance = 1;
    if (const float below = overshootBelow(); below > 0) {
        resistance = scale / below;
    } else if (const float above = overshootAbove(); above > 0) {
        resistance = scale / above;
    }
    return std::min(resistance, 1.0f);
}

void ScrollingNode::moveBy(float dy)
{
    setPositionY(getPositionY() + dy);
}

bool ScrollingNode::touchBegan(const zen::Touch& touch)
{
    if (!scrolls() || !claimsTouch(touch)) {
        return false;
    }
    moveCount_ = 0;
    lastDelta_ = 0;
    velocityAtTouch_ = velocity_;
    velocity_ = 0;
    touching_ = true;
    resistance_ = fingerResistance();
    lastTouchY_ = touch.location.y;
    return true;
}

void ScrollingNode::touchMoved(const zen::Touch& touch)
{
    const float dy = touch.location.y - lastTouchY_;
    lastTouchY_ = touch.location.y;
    ++moveCount_;
    moveBy(dy * resistance_);
    lastDelta_ = dy;
    nodeScrolled();
}

void ScrollingNode::touchEnded()
{
    touching_ = false;
    flingPending_ = true;
}

void ScrollingNode::stepFrame()
{
    if (!scrolls()) {
        return;
    }
    const float height = visibleHeight();
    if (std::fabs(velocity_) > kScrolledCallSpeed) {
        nodeScrolled();
    }
    // Taken before the move and kept for the whole step, so content that crosses an end in this
    // frame is handled as past it from the next one.
    const bool below = overshootBelow() > 0;
    const bool above = overshootAbove() > 0;
    if (touching_) {
        resistance_ = fingerResistance();
        return;
    }

    // Still heading outwards past an end: arm the return, so that the base speed inwards replaces
    // the fling further down.
    if ((above && velocity_ < 0) || (below && velocity_ > 0)) {
        flingPending_ = true;
    }
    moveBy(velocity_);
    const float snap = kSnapDistance * height;
    const float zone = kSpringZone * height;
    if (below) {
        // Tested after the move, so a step that passes the end gives a negative overshoot and
        // snaps as well.
        if (overshootBelow() < snap) {
            setPositionY(windowBottom());
            velocity_ = 0;
        } else if (overshootBelow() < zone) {
            velocity_ *= kSpringDamping;
            // The spring keeps at least snap points per frame, or damping would stall it short of
            // the end. With H = 1000 the speed falls from 19 to 8.55, 3.85 and 1.73, then holds at
            // 1.
            if (std::fabs(velocity_) < snap) {
                velocity_ = -snap;
            }
        }
    }
    if (above) {
        if (overshootAbove() < snap) {
            setPositionY(windowTop() - getContentSize().height);
            velocity_ = 0;
        } else if (overshootAbove() < zone) {
            velocity_ *= kSpringDamping;
            if (std::fabs(velocity_) < snap) {
                velocity_ = snap;
            }
        }
    }
    if (!below && !above) {
        velocity_ *= kFlingDecay;
    }

    const float baseSpeed = kBaseSpeed * height;
    const float threshold = kFlingThreshold * height;
    if (below && flingPending_) {
        flingPending_ = false;
        velocity_ = -baseSpeed;
    } else if (above && flingPending_) {
        flingPending_ = false;
        velocity_ = baseSpeed;
    } else if (flingPending_ && moveCount_ > kMovesBeforeFling && std::fabs(lastDelta_) > threshold) {
        flingPending_ = false;
        // The cap holds both ways, so one wild step of the finger cannot throw the content off the screen.
        const float cap = kFlingCap * height;
        const float step = std::min(std::fabs(lastDelta_), cap);
        // With H = 1000 a 60-point step gives 60 * 14.5 / 600 + 0.5 = 1.95 times the base speed of
        // 19, about 37 points per frame.
        const float speed = (step * kFlingGain / cap + kFlingFloor) * baseSpeed;
        velocity_ = lastDelta_ < 0 ? -speed : speed;
    }
    // The finger's last step counts for one frame after release; a fling still pending then waits
    // for an overshoot.
    lastDelta_ = 0;
}
