/*
 * Keeps one program-wide score, changed before the notification is posted so that observers read
 * the new value.
 */
#include "game/model/PointsTracker.h"

#include "engine/base/NotificationCenter.h"

int PointsTracker::pointsCount = 0;

void PointsTracker::increment(int points)
{
    pointsCount += points;
    zen::NotificationCenter::shared().post("pointsIncrementedNotification");
}

void PointsTracker::restore(int points)
{
    pointsCount = points;
    zen::NotificationCenter::shared().post("pointsIncrementedNotification");
}

// Posts nothing, so observers are not told of the zero.
void PointsTracker::reset()
{
    pointsCount = 0;
}

int PointsTracker::currentCount()
{
    return pointsCount;
}
