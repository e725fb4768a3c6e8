// The running score of the level in progress; every addition is announced so the star meter can follow.
#pragma once

class PointsTracker {
public:
    // Adds points and posts "pointsIncrementedNotification", also for 0 (a win with no shots left).
    static void increment(int points);
    static void reset();
    // Undo: the score goes back to what it was before the move, announced like an addition.
    static void restore(int points);
    static int currentCount();

private:
    static int pointsCount;
};
