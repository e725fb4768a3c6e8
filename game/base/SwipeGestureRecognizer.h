// Reports horizontal and vertical swipes over its parent: 60 points or more in one of the directions it is
// told to report, judged by the first direction that holds (right, left, up, down), so a diagonal swipe to
// the right and up is never an upward one.
#pragma once

#include "engine/base/Ref.h"
#include "game/base/GestureRecognizer.h"
#include "game/base/SwipeGesture.h"

class SwipeGestureRecognizer : public GestureRecognizer<SwipeGesture> {
public:
    enum Direction : int { Right = 1, Left = 2, Up = 4, Down = 8 };

    static constexpr float kMinimumDistance = 60;
    // Seconds: in practice no limit.
    static constexpr double kMaximumDuration = 300;

    static zen::Ref<SwipeGestureRecognizer> create();

    // A set of direction bits; 0, the start, reports nothing.
    void setDirection(int direction) { direction_ = direction; }
    int getDirection() const { return direction_; }
    // Moves the frame, as a panel placed inside a dialog needs.
    void setFrameYOrigin(float y) { frame_.origin.y = y; }
    void setFrameXOrigin(float x) { frame_.origin.x = x; }
    bool isRecognizing() const { return recognizing_; }

    // The first direction whose travel reaches the minimum distance, or 0.
    static int firstDirectionOf(zen::Vec2 start, zen::Vec2 end);

protected:
    bool touchBegan(const zen::Touch& touch, zen::TouchEvent& event) override;
    void touchEnded(const zen::Touch& touch, zen::TouchEvent& event) override;

private:
    int direction_ = 0;
    zen::Vec2 start_;
    double startTime_ = 0;
    bool recognizing_ = false;
};
