// A node the player scrolls vertically by dragging and flinging, with a rubber band at both ends: pulled past an
// end it follows the finger ever more slowly, and let go it springs back and snaps exactly onto that end.
// The level map and the friends' lists are built on it. Main thread only.
//
// Units: points and frames (the velocity is points per frame). H is the visible height. The node's y is its
// position in its parent; its content height C reaches from y to y + C. The window it scrolls in runs from
// windowBottom() to windowTop(), the whole screen here; the normal range is windowTop() - C <= y <= windowBottom().
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

class ScrollingNode : public zen::Node {
public:
    // Fractions of H unless noted. They are the feel of the game's scrolling: keep them together.
    static constexpr float kScrolledCallSpeed = 0.085f; // points per frame
    static constexpr float kResistanceScale = 0.01f;
    static constexpr float kSnapDistance = 0.001f;
    static constexpr float kSpringZone = 0.1f;
    static constexpr float kSpringDamping = 0.45f; // a factor per frame
    static constexpr float kFlingDecay = 0.9775f;  // a factor per frame
    static constexpr float kFlingThreshold = 0.005f;
    static constexpr float kBaseSpeed = 0.019f;
    static constexpr float kFlingCap = 0.6f;
    static constexpr float kFlingGain = 14.5f;  // of kBaseSpeed, reached at a step of kFlingCap
    static constexpr float kFlingFloor = 0.5f;  // of kBaseSpeed
    static constexpr int kMovesBeforeFling = 4; // a flick of this many moves or fewer does not fling

    static zen::Ref<ScrollingNode> create();
    ScrollingNode();

    // Turn the per-frame movement on and off. Stopping also ends a fling in progress.
    void start();
    void stop();
    bool isStarted() const;

    // Called whenever the content moves.
    virtual void nodeScrolled() {}

    float getVelocity() const { return velocity_; }
    // The velocity the content had when the latest touch began (and stopped it).
    float getVelocityAtTouch() const { return velocityAtTouch_; }
    float getResistance() const { return resistance_; }
    bool isTouching() const { return touching_; }

protected:
    // Whether a touch that begins now is the node's to scroll with.
    virtual bool claimsTouch(const zen::Touch& touch) const;
    virtual float windowBottom() const;
    virtual float windowTop() const;
    // False: the node neither scrolls by touch nor moves by itself.
    virtual bool scrolls() const { return true; }

private:
    bool touchBegan(const zen::Touch& touch);
    void touchMoved(const zen::Touch& touch);
    void touchEnded();
    void stepFrame();
    // How far the content is pulled past its bottom end (positive) and its top end (positive), else 0 or less.
    float overshootBelow() const;
    float overshootAbove() const;
    float fingerResistance() const;
    void moveBy(float dy);

    zen::Ref<zen::TouchListener> listener_;
    float velocity_ = 0;
    float velocityAtTouch_ = 0;
    float lastDelta_ = 0;
    float resistance_ = 1;
    int moveCount_ = 0;
    bool touching_ = false;
    bool flingPending_ = false;
    float lastTouchY_ = 0;
};
