/*
 * Recognises a swipe from the two ends of a touch alone: touchBegan stores the start point and
 * time, and touchEnded compares them with the end and reports through the base class. The path in
 * between is not looked at.
 */
#include "game/base/SwipeGestureRecognizer.h"

#include <cmath>

#include "engine/base/Clock.h"

zen::Ref<SwipeGestureRecognizer> SwipeGestureRecognizer::create()
{
    return zen::makeRef<SwipeGestureRecognizer>();
}

// Horizontal travel is tested first: a move of (70, 90) gives Right, while (50, 90) gives Up.
int SwipeGestureRecognizer::firstDirectionOf(zen::Vec2 start, zen::Vec2 end)
{
    if (end.x - start.x >= kMinimumDistance) {
        return Right;
    }
    if (start.x - end.x >= kMinimumDistance) {
        return Left;
    }
    if (end.y - start.y >= kMinimumDistance) {
        return Up;
    }
    if (start.y - end.y >= kMinimumDistance) {
        return Down;
    }
    return 0;
}

bool SwipeGestureRecognizer::touchBegan(const zen::Touch& touch, zen::TouchEvent&)
{
    // A touch still followed means its end never came: start over with the next one.
    if (recognizing_) {
        recognizing_ = false;
        return false;
    }
    start_ = touch.location;
    if (!isPointInArea(start_)) {
        return false;
    }
    startTime_ = zen::Clock::current().processorSeconds();
    recognizing_ = true;
    return true;
}

void SwipeGestureRecognizer::touchEnded(const zen::Touch& touch, zen::TouchEvent& event)
{
    // Cleared before any early return, since touchBegan would otherwise refuse the next touch.
    recognizing_ = false;
    const zen::Vec2 end = touch.location;
    if (event.getPhase() == zen::TouchPhase::Cancelled || !isPointInArea(end)) {
        return;
    }
    const float distance = std::hypot(end.x - start_.x, end.y - start_.y);
    const double duration = zen::Clock::current().processorSeconds() - startTime_;
    const int direction = firstDirectionOf(start_, end);
    // Distance alone is not enough: a move of (50, 50) is about 70.7 long, but neither axis
    // reaches 60, so direction is 0 and the mask test rejects it.
    if (distance < kMinimumDistance || duration > kMaximumDuration || (direction & direction_) == 0) {
        return;
    }
    // The handler may remove this recognizer; nothing of it is touched afterwards.
    const bool cancels = getCancelsTouchesInView();
    report({direction, start_, cancels});
    if (cancels) {
        event.stopPropagation();
    }
}
