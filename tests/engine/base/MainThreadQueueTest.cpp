/*
 * Checks a queue that takes tasks from any thread and runs them when its owner calls drain().
 * Tasks run in posting order, and drain() returns how many it ran. The tests also cover posting
 * from inside a task, waiting with a time limit, and dropping tasks unrun.
 */
#include "engine/base/MainThreadQueue.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace zen {
namespace {

constexpr std::chrono::seconds kGenerousWait{10};

TEST(MainThreadQueue, RunsTasksInPostedOrder)
{
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) {
        queue.post([&ran, i] { ran.push_back(i); });
    }
    EXPECT_EQ(queue.pending(), 5U);
    EXPECT_EQ(queue.drain(), 5U);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.drain(), 0U);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForTheNextDrain)
{
    MainThreadQueue queue;
    int laterRuns = 0;
    // The inner task joins the queue while drain() is running and is left for the next call, so a
    // task that reposts itself can't keep one drain going forever.
    queue.post([&] { queue.post([&] { ++laterRuns; }); });
    EXPECT_EQ(queue.drain(), 1U);
    EXPECT_EQ(laterRuns, 0);
    EXPECT_EQ(queue.pending(), 1U);
    EXPECT_EQ(queue.drain(), 1U);
    EXPECT_EQ(laterRuns, 1);
}

TEST(MainThreadQueue, CollectsEveryTaskPostedFromManyThreads)
{
    MainThreadQueue queue;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 1000;
    // Starts at -1 so that a thread's first task, with i = 0, passes the lastSeen[t] == i - 1
    // check.
    std::vector<int> lastSeen(kThreads, -1);
    bool inOrder = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                queue.post([&, t, i] {
                    // Tasks run inside drain() on the test's thread, so these variables need no
                    // lock.
                    inOrder = inOrder && lastSeen[t] == i - 1;
                    lastSeen[t] = i;
                });
            }
        });
    }
    std::size_t ran = 0;
    // Draining overlaps with posting, so one pass may collect just part of the 4000 tasks.
    while (ran < kThreads * kPerThread) {
        ASSERT_TRUE(queue.waitForPending(kGenerousWait));
        ran += queue.drain();
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kPerThread));
    EXPECT_TRUE(inOrder);
}

TEST(MainThreadQueue, WaitWakesWhenAnotherThreadPosts)
{
    MainThreadQueue queue;
    std::thread poster([&] { queue.post([] {}); });
    EXPECT_TRUE(queue.waitForPending(kGenerousWait));
    poster.join();
    EXPECT_EQ(queue.drain(), 1U);
    EXPECT_FALSE(queue.waitForPending(std::chrono::milliseconds(1)));
}

TEST(MainThreadQueue, ClearDropsPendingTasksAndEmptyTasksAreIgnored)
{
    MainThreadQueue queue;
    bool ran = false;
    queue.post([&] { ran = true; });
    queue.post(nullptr);
    EXPECT_EQ(queue.pending(), 1U);
    queue.clear();
    EXPECT_EQ(queue.drain(), 0U);
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace zen
