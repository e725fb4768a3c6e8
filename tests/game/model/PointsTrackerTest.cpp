/*
 * Checks that PointsTracker adds up points and sends a notification for each increment, even one
 * of 0, with the new total already readable inside the observer.
 */
#include "game/model/PointsTracker.h"

#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

TEST(PointsTracker, EveryIncrementIsAnnouncedEvenZero)
{
    PointsTracker::reset();
    int notifications = 0;
    int seenCount = -1;
    zen::NotificationCenter::shared().addObserver(&notifications, "pointsIncrementedNotification",
                                                  [&](zen::RefCounted*) {
                                                      ++notifications;
                                                      seenCount = PointsTracker::currentCount();
                                                  });
    PointsTracker::increment(300);
    PointsTracker::increment(1200);
    EXPECT_EQ(PointsTracker::currentCount(), 1500);
    EXPECT_EQ(seenCount, 1500);
    PointsTracker::increment(0);
    EXPECT_EQ(notifications, 3);

    PointsTracker::reset();
    EXPECT_EQ(PointsTracker::currentCount(), 0);
    // The centre is shared and outlives this test, while the observer refers to local variables.
    // It must be removed before they go out of scope.
    zen::NotificationCenter::shared().removeAllObservers(&notifications);
}
